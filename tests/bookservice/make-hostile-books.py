#!/usr/bin/env python3
"""Writes the books of the hostile-book table into a folder: EPUBs and text ZIPs that today's
readers and archivers meet in the wild, and archives built to get past an unpacker's limits."""
import struct
import sys
import zipfile
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

CONTAINER = ('<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
             '<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
             '</rootfiles></container>')


def chapter(title, text):
    return ('<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml"><head><title>'
            f'{title}</title></head><body><h1>{title}</h1><p>{text}</p></body></html>')


def package(hrefs):
    items = "".join(f'<item id="c{n}" href="{href}" media-type="application/xhtml+xml"/>' for n, href in enumerate(hrefs))
    spine = "".join(f'<itemref idref="c{n}"/>' for n in range(len(hrefs)))
    return ('<?xml version="1.0" encoding="utf-8"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
            '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>T</dc:title></metadata>'
            f'<manifest>{items}</manifest><spine>{spine}</spine></package>')


def epub(path, chapters, mimetype_last=False):
    with zipfile.ZipFile(path, "w") as book:
        if not mimetype_last:
            book.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip")
        book.writestr("META-INF/container.xml", CONTAINER)
        book.writestr("OEBPS/content.opf", package([href for href, _, _ in chapters]))
        for href, title, text in chapters:
            book.writestr("OEBPS/" + href, chapter(title, text), zipfile.ZIP_DEFLATED)
        if mimetype_last:
            book.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip")


def text_zip(path, files):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        for name, data in files:
            info = zipfile.ZipInfo(name)
            info.compress_type = zipfile.ZIP_DEFLATED
            book.writestr(info, data)


# Chapters under a folder the APK builder takes for source control.
epub(out / "underscore.epub", [("_chapters/c1.xhtml", "第一章 雪", "窗外下着雪。"), ("_chapters/c2.xhtml", "第二章 晴", "雪停了。")])
# mimetype last and Chinese names (Python sets the UTF-8 flag for them).
epub(out / "mimetype-last.epub", [("第一章.xhtml", "第一章 潮", "潮水退去。")], mimetype_last=True)
text_zip(out / "good.zip", [("01 开端.txt", "第一章 开端\n故事开始了。\n".encode("gbk"))])
text_zip(out / "also-good.zip", [("01 结尾.txt", "第一章 结尾\n故事结束了。\n".encode("gbk"))])
with zipfile.ZipFile(out / "empty.zip", "w"):
    pass
# A class file inside a book is a book file, never code.
text_zip(out / "payload.zip", [("01 正文.txt", "第一章 正文\n只是文字。\n".encode("gbk")),
                                ("Payload.class", bytes.fromhex("cafebabe0000003400"))])
(out / "not-a-picture.png").write_text("ssh-rsa AAAA... this is no picture\n")

# Overlap bomb: many central entries share one local entry, each claiming its full size.
data = b"A" * 4096
bomb = bytearray()
local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0, zipfile.crc32(data), len(data), len(data), 5, 0) + b"a.txt" + data
bomb += local
central = bytearray()
count = 50
for n in range(count):
    name = f"f{n:03}.txt".encode()
    central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 0, 0, 0, zipfile.crc32(data), len(data), len(data),
                           len(name), 0, 0, 0, 0, 0, 0) + name
bomb += central
bomb += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(central), len(local), 0)
(out / "overlap-bomb.zip").write_bytes(bytes(bomb))
