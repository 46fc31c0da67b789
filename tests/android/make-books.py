#!/usr/bin/env python3
"""Writes the test app's package folder as the desktop build leaves it in the APK: config.ini,
book1 (a ZIP book of two GBK text files, several pages each) and book2 (an EPUB 3 with a picture,
a footnote, a nav document and three chapters), file names escaped as the unpack tool writes them.
Usage: make-books.py PACKAGE_FOLDER
"""
import struct
import sys
import zlib
from pathlib import Path

folder = Path(sys.argv[1])

# The packer drops META-INF folders: the unpack tool writes such a segment as % and its hex.
META_INF = "%" + "META-INF".encode().hex()
PHRASE = "山中无甲子，寒尽不知年。清晨推窗，雾气从竹林间慢慢散开，远处传来几声鸟鸣。"
ROAD = "雨后的小路满是青苔，他背着书箱走下山去，心里想着城里的旧友和那一壶未喝完的茶。"


def write(path, data):
    target = folder / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data.encode() if isinstance(data, str) else data)


def png(width, height):
    """An opaque picture: a diagonal blue-to-orange gradient with a dark frame."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            edge = x < 4 or y < 4 or x >= width - 4 or y >= height - 4
            t = (x + y) / (width + height)
            rows += bytes((30, 30, 30) if edge else (int(40 + 200 * t), int(90 + 60 * t), int(220 - 180 * t)))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b"")


write("config.ini", "encoding=GBK\r\nbg_color=white\r\n")

# The text book: a heading per file, then paragraphs enough for several phone pages.
# The second opens with punctuation that Chinese and Latin fonts share, in Chinese and in Latin text.
SHARED = "\u3000\u3000他说：“一路——山一程，水一程……”又说‘再会’。He said “yes—no…” and left."
for name, heading, sentence, tail, first in (("01 山居.txt", "第一章　山居", PHRASE, "山居终篇。", []),
                                             ("02 归途.txt", "第二章　归途", ROAD, "归途终篇。", [SHARED])):
    paragraphs = first + ["\u3000\u3000" + sentence * 6 for _ in range(40)]
    text = heading + "\r\n\r\n" + "\r\n".join(paragraphs) + "\r\n\u3000\u3000" + tail + "\r\n"
    write("book1/" + name, text.encode("gbk"))

# The EPUB: chapter 1 holds the picture and a note reference into the non-linear notes document.
epub = "book2/"
write(epub + "mimetype", "application/epub+zip")
write(epub + META_INF + "/container.xml", """<?xml version="1.0"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>
<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>""")
titles = ["第一章　出港", "第二章　歸航", "第三章　燈塔"]
spine = "".join(f'<itemref idref="c{n}"/>' for n in range(1, 4))
manifest = "".join(f'<item id="c{n}" href="text/ch{n}.xhtml" media-type="application/xhtml+xml"/>\n' for n in range(1, 4))
write(epub + "OEBPS/content.opf", f"""<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>港灣</dc:title><dc:identifier id="id">harbour</dc:identifier></metadata>
<manifest>
<item id="nav" href="nav.xhtml" properties="nav" media-type="application/xhtml+xml"/>
<item id="notes" href="text/notes.xhtml" media-type="application/xhtml+xml"/>
<item id="pic" href="img/harbour.png" media-type="image/png"/>
{manifest}</manifest><spine>{spine}<itemref idref="notes" linear="no"/></spine></package>""")
nav = "".join(f'<li><a href="text/ch{n}.xhtml">{titles[n - 1]}</a></li>' for n in range(1, 4))
write(epub + "OEBPS/nav.xhtml", f"""<?xml version="1.0" encoding="utf-8"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><body>
<nav epub:type="toc"><ol>{nav}</ol></nav></body></html>""")
write(epub + "OEBPS/text/notes.xhtml", """<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><body>
<aside epub:type="footnote" id="n1"><p>燈塔：港口入口處的白色石塔，夜裡為歸船指路。</p></aside></body></html>""")
write(epub + "OEBPS/img/harbour.png", png(240, 150))
for n, title in enumerate(titles, 1):
    body = "".join(f"<p>{'海風吹過港灣，漁船一艘接一艘地離開碼頭，' * 5}第{n}章第{p}段。</p>\n" for p in range(1, 9))
    picture = '<p><img src="../img/harbour.png" alt="港灣的早晨"/></p>\n' if n == 1 else ""
    note = '<p>遠處的燈塔<a epub:type="noteref" href="notes.xhtml#n1">注</a>亮了。</p>\n' if n == 1 else ""
    write(epub + f"OEBPS/text/ch{n}.xhtml", f"""<?xml version="1.0" encoding="utf-8"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><title>{title}</title></head>
<body><h1>{title}</h1>
{note}{picture}{body}<p>第{n}章終。</p></body></html>""")
