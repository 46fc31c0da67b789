#!/usr/bin/env bash
# Makes the sample project's inputs in OUT_DIR (created if needed):
#   books/shanju.zip    two chapters of simplified Chinese text, names and text in GBK
#   books/harbour.epub  an EPUB 2 book with two XHTML chapters
#   images/icon-512.png (and icon-72.png, icon-48.png, icon-36.png), background.png, cover.png
#   sample.fvp          a project for them (appid quirelsample; no program-file reference yet)
# Needs java (JAVA, default on PATH), python3, iconv and ImageMagick's convert.
# Usage: make-sample.sh OUT_DIR
set -euo pipefail
# The sample texts and names are Chinese: the JDK must run under a UTF-8 locale whatever the caller has.
export LC_ALL=C.UTF-8

if [ $# -ne 1 ]; then
  echo "usage: $0 OUT_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
java=${JAVA:-java}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/books" "$out/images" "$work/zip"

# The ZIP book: file names and text in GBK, as a Chinese Windows user's archive would hold them.
chapter() {
  printf '%s\r\n\r\n%s\r\n' "$2" "$3" | iconv -f UTF-8 -t GBK > "$work/zip/$1"
}
chapter "01 山居.txt" "第一章　山居" "山中无甲子，寒尽不知年。清晨推窗，雾气从竹林间慢慢散开，远处传来几声鸟鸣。"
chapter "02 归途.txt" "第二章　归途" "雨后的小路满是青苔，他背着书箱走下山去，心里想着城里的旧友和那一壶未喝完的茶。"
"$java" "$here/GbkZip.java" "$work/zip" "$out/books/shanju.zip"

# The EPUB book: mimetype first and stored, then the container, the package document and two chapters.
python3 - "$out/books/harbour.epub" <<'PYTHON'
import sys
import zipfile

def chapter(title, text):
    return f"""<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">
<html xmlns="http://www.w3.org/1999/xhtml"><head><title>{title}</title></head>
<body><h1>{title}</h1><p>{text}</p></body></html>
"""

files = {
    "META-INF/container.xml": """<?xml version="1.0" encoding="utf-8"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
  <rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles>
</container>
""",
    "OEBPS/content.opf": """<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="bookid">
  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
    <dc:title>港灣</dc:title><dc:creator>林海</dc:creator><dc:language>zh-TW</dc:language>
    <dc:identifier id="bookid">urn:uuid:6f1c2a52-3d0e-4d1b-9a57-0c2f3b1e5a10</dc:identifier>
  </metadata>
  <manifest>
    <item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>
    <item id="c2" href="text/chapter2.xhtml" media-type="application/xhtml+xml"/>
    <item id="c1" href="text/chapter1.xhtml" media-type="application/xhtml+xml"/>
  </manifest>
  <spine toc="ncx"><itemref idref="c1"/><itemref idref="c2"/></spine>
</package>
""",
    "OEBPS/toc.ncx": """<?xml version="1.0" encoding="utf-8"?>
<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">
  <head><meta name="dtb:uid" content="urn:uuid:6f1c2a52-3d0e-4d1b-9a57-0c2f3b1e5a10"/></head>
  <docTitle><text>港灣</text></docTitle>
  <navMap>
    <navPoint id="n1" playOrder="1"><navLabel><text>第一章</text></navLabel><content src="text/chapter1.xhtml"/></navPoint>
    <navPoint id="n2" playOrder="2"><navLabel><text>第二章</text></navLabel><content src="text/chapter2.xhtml"/></navPoint>
  </navMap>
</ncx>
""",
    "OEBPS/text/chapter1.xhtml": chapter("第一章　出港", "天還沒亮，漁船一艘接一艘駛出港灣，燈火在海面上搖晃。"),
    "OEBPS/text/chapter2.xhtml": chapter("第二章　歸航", "傍晚時分，海風轉涼，滿載的船隻緩緩靠岸，碼頭上人聲鼎沸。"),
}
with zipfile.ZipFile(sys.argv[1], "w") as epub:
    epub.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip", compress_type=zipfile.ZIP_STORED)
    for name, text in files.items():
        epub.writestr(name, text, compress_type=zipfile.ZIP_DEFLATED)
PYTHON

# Images: the icon at a store's size (and at the three sizes older projects chose), a tile for the
# background and a cover.
for size in 512 72 48 36; do
  convert -size "${size}x${size}" xc:'#b5651d' -fill '#fff6e0' \
    -draw "circle $((size / 2)),$((size / 2)) $((size / 2)),$((size / 5))" -strip "PNG24:$out/images/icon-$size.png"
done
convert -size 64x64 pattern:checkerboard -fill '#f3ecd9' -colorize 85% -strip "PNG24:$out/images/background.png"
convert -size 300x420 gradient:'#2f5d62-#a7c4bc' -fill '#f6f1e7' -draw 'rectangle 40,60 260,360' -strip "PNG24:$out/images/cover.png"

# The project file, as the desktop program writes it (CR LF lines, no empty values).
{
  printf '%s\r\n' appid=quirelsample appname=山居与港湾 lang_cn=True lang_tw=False lang_utf8=False \
    "book1=$out/books/shanju.zip" bookname1=山居 author1=陈远 pubdate1=2023-05-01 \
    "book2=$out/books/harbour.epub" bookname2=港湾 author2=林海 pubdate2=2024-02-15 \
    "bookbg=$out/images/background.png" repeat_yes=True color_white=True "bookcover=$out/images/cover.png" \
    "bookicon=$out/images/icon-512.png"
} > "$out/sample.fvp"
echo "sample project in $out"
