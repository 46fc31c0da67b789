"""Books for the build benchmarks, written into a folder; prints the project's "bookN=" and
"bookname N=" lines for them. Kinds: ten-small (10 x 100 KB GBK text), ten-30mb (10 x 30 MB),
epub-300mb (one EPUB of 200 pictures, 300 MB), text:COUNT:SIZE (COUNT text books of SIZE
each, in KB with "k" or MB with "m") and epub:MB (one EPUB whose pictures make MB).
Usage: python3 bench_books.py KIND FOLDER"""
import os
import random
import sys
import zipfile

import novel_text


def text_books(folder, count, size):
    text = novel_text.gbk_novel(size)
    for n in range(1, count + 1):
        path = f"{folder}/book{n}.zip"
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as book:
            book.writestr("book.txt", f"第{n}册\n".encode("gbk") + text)
        print(f"book{n}={path}\r\nbookname{n}=书{n}\r")


def picture_epub(folder, megabytes):
    rng = random.Random(7)
    path = f"{folder}/pictures.epub"
    pictures = max(1, megabytes * 2 // 3)  # 1.5 MB each
    with zipfile.ZipFile(path, "w") as book:
        book.writestr("mimetype", "application/epub+zip")
        book.writestr("META-INF/container.xml", '<?xml version="1.0"?><container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile '
            'full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>')
        manifest, spine = [], []
        for n in range(1, pictures + 1):
            # Photographs do not pack: random bytes behind a JPEG header stand for them.
            book.writestr(f"OEBPS/images/p{n}.jpg", b"\xff\xd8\xff\xe0" + rng.randbytes(1536 * 1024))
            page = (f'<?xml version="1.0" encoding="UTF-8"?><html xmlns="http://www.w3.org/1999/xhtml"><head>'
                    f'<title>{n}</title></head><body><h1>Chapter {n}</h1><p>{"Text of the chapter. " * 200}</p>'
                    f'<img src="images/p{n}.jpg" alt=""/></body></html>')
            book.writestr(f"OEBPS/c{n}.xhtml", page, zipfile.ZIP_DEFLATED)
            manifest.append(f'<item id="c{n}" href="c{n}.xhtml" media-type="application/xhtml+xml"/>'
                            f'<item id="p{n}" href="images/p{n}.jpg" media-type="image/jpeg"/>')
            spine.append(f'<itemref idref="c{n}"/>')
        book.writestr("OEBPS/content.opf", '<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" '
            'version="3.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
            '<dc:identifier id="id">bench</dc:identifier><dc:title>Pictures</dc:title><dc:language>en</dc:language>'
            f'</metadata><manifest>{"".join(manifest)}</manifest><spine>{"".join(spine)}</spine></package>',
            zipfile.ZIP_DEFLATED)
    print(f"book1={path}\r\nbookname1=Pictures\r")


def main(kind, folder):
    os.makedirs(folder, exist_ok=True)
    named = {"ten-small": "text:10:100k", "ten-30mb": "text:10:30m", "epub-300mb": "epub:300"}
    form = named.get(kind, kind).split(":")
    if form[0] == "text":
        unit = {"k": 1024, "m": 1024 * 1024}[form[2][-1]]
        text_books(folder, int(form[1]), int(form[2][:-1]) * unit)
    elif form[0] == "epub":
        picture_epub(folder, int(form[1]))
    else:
        sys.exit(f"unknown kind of books: {kind}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
