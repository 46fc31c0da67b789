#!/usr/bin/env bash
# The APK builder copies a book file's deflated stream from the book, as the unpack tool recorded
# it, instead of compressing the file again, and only while the record holds: an edited staged file
# or a touched book is compressed anew, so the package always holds the staged bytes. Pictures
# and the resource table are stored, aligned, however their source held them; two inputs naming
# one entry fail and leave no package.
# Usage: check-book-copy.sh APP_DIR WORK_DIR   (APP_DIR holds fvmtool.jar and antools/)
set -euo pipefail
app=$1
work=$2
java=${JAVA:-java}
rm -rf "$work"
mkdir -p "$work/bin/pkg"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

python3 - "$work" <<'PY'
import sys, zipfile
work = sys.argv[1]
text = ("第一章 山居\n" * 20000).encode("gbk")
with zipfile.ZipFile(f"{work}/book.zip", "w") as book:
    book.writestr("deflated.txt", text, zipfile.ZIP_DEFLATED, compresslevel=1)
    book.writestr("edited.txt", text, zipfile.ZIP_DEFLATED, compresslevel=1)
    book.writestr("stored.txt", text, zipfile.ZIP_STORED)
    book.writestr("picture.jpg", b"\xff\xd8\xff\xe0" + bytes(range(256)) * 40, zipfile.ZIP_STORED)
    book.writestr("deflated.PNG", b"\x89PNG" + bytes(3001), zipfile.ZIP_DEFLATED)
with zipfile.ZipFile(f"{work}/res.ap_", "w") as res:
    res.writestr("AndroidManifest.xml", b"manifest", zipfile.ZIP_DEFLATED)
    res.writestr("resources.arsc", bytes(5000), zipfile.ZIP_DEFLATED)
    res.writestr("res/drawable/a.png", b"\x89PNG" + bytes(999), zipfile.ZIP_STORED)
    res.writestr("META-INF/MANIFEST.MF", b"dropped")
PY
export FOLVANE_BOOK_SOURCES=$work/sources.idx
status=0
"$java" -classpath "$app/fvmtool.jar" com.marrowfen.tool.Unzipper -UZ "$work/book.zip" "$work/bin/pkg/book1" UTF-8 || status=$?
[ "$status" = 1 ] || fail "the unpack tool failed ($status)"
[ -s "$FOLVANE_BOOK_SOURCES" ] || fail "the unpack tool recorded no sources"
echo "changed" > "$work/classes.dex"

build() {  # build PACKAGE: the build's APK builder command on the work folder
  "$java" -classpath "$app/antools/lib/sdklib.jar" com.android.sdklib.build.ApkBuilderMain "$1" -u \
    -z "$work/res.ap_" -f "$work/classes.dex" -rf "$work/bin"
}

# expect PACKAGE RAW-NAMES...: every staged file is in the package with the staged bytes; the
# named ones hold the book's own deflated stream, byte for byte, and the others do not.
expect() {
  python3 - "$work" "$@" <<'PY' || fail "$1 is not as expected"
import sys, zipfile
work, package, raw = sys.argv[1], sys.argv[2], set(sys.argv[3:])
def stream(path, name):
    with zipfile.ZipFile(path) as z, open(path, "rb") as f:
        info = z.getinfo(name)
        f.seek(info.header_offset + 26)
        skip = int.from_bytes(f.read(2), "little") + int.from_bytes(f.read(2), "little")
        f.seek(info.header_offset + 30 + skip)
        return info, f.read(info.compress_size), info.header_offset + 30 + skip
with zipfile.ZipFile(package) as apk:
    names = set(apk.namelist())
    assert names == {"AndroidManifest.xml", "resources.arsc", "res/drawable/a.png", "classes.dex", "pkg/book1/deflated.txt",
                     "pkg/book1/edited.txt", "pkg/book1/stored.txt", "pkg/book1/picture.jpg", "pkg/book1/deflated.PNG"}, names
    for name in names:
        if name.startswith("pkg/"):
            assert apk.read(name) == open(f"{work}/bin/{name}", "rb").read(), name
    assert apk.testzip() is None
for name in ("deflated.txt", "edited.txt", "stored.txt"):
    info, data, _ = stream(package, "pkg/book1/" + name)
    copied = data == stream(f"{work}/book.zip", name)[1]
    assert copied == (name in raw), (name, copied)
    assert info.compress_type == zipfile.ZIP_DEFLATED, name
for name in ("res/drawable/a.png", "resources.arsc", "pkg/book1/picture.jpg", "pkg/book1/deflated.PNG"):
    info, _, offset = stream(package, name)
    assert info.compress_type == zipfile.ZIP_STORED and offset % 4 == 0, (name, offset)
# No entry carries a ZIP64 field, which Android does not read.
with open(package, "rb") as f:
    for info in zipfile.ZipFile(package).infolist():
        f.seek(info.header_offset + 26)
        name_length, extra_length = int.from_bytes(f.read(2), "little"), int.from_bytes(f.read(2), "little")
        f.seek(name_length, 1)
        extra = f.read(extra_length)
        while len(extra) >= 4:
            assert int.from_bytes(extra[:2], "little") != 1, info.filename
            extra = extra[4 + int.from_bytes(extra[2:4], "little"):]
PY
}

echo "copies the recorded streams"
build "$work/first.apk" || fail "the builder failed"
expect "$work/first.apk" deflated.txt edited.txt

echo "compresses an edited file anew"
python3 -c "import sys; p=sys.argv[1]; d=bytearray(open(p,'rb').read()); d[0]^=1; open(p,'wb').write(d)" "$work/bin/pkg/book1/edited.txt"
build "$work/edited.apk" || fail "the builder failed"
expect "$work/edited.apk" deflated.txt

echo "compresses every file anew once the book changed"
touch -d '2001-01-01' "$work/book.zip"
build "$work/touched.apk" || fail "the builder failed"
expect "$work/touched.apk"

echo "an index that cannot be written or read only costs speed"
status=0
FOLVANE_BOOK_SOURCES=$work/no-such-folder/sources.idx "$java" -classpath "$app/fvmtool.jar" com.marrowfen.tool.Unzipper \
  -UZ "$work/book.zip" "$work/unindexed" UTF-8 || status=$?
[ "$status" = 1 ] || fail "the unpack tool failed ($status) for want of its index"
head -c 100 "$FOLVANE_BOOK_SOURCES" > "$work/cut.idx"
FOLVANE_BOOK_SOURCES=$work/cut.idx build "$work/cut.apk" || fail "the builder failed on a cut index"
expect "$work/cut.apk"

echo "refuses two inputs naming one entry"
cp "$work/classes.dex" "$work/bin/classes.dex"
if build "$work/duplicate.apk" 2> "$work/duplicate.txt"; then fail "a duplicate entry passed"; fi
grep -q "duplicate file for APK: classes.dex" "$work/duplicate.txt" || fail "no word of the duplicate: $(cat "$work/duplicate.txt")"
[ ! -e "$work/duplicate.apk" ] || fail "a failed build left its package"
[ -z "$(find "$work" -name '*.deflating')" ] || fail "a failed build left scratch files"
echo "PASS"
