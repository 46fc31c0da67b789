#!/usr/bin/env bash
# The unpack tool, given the index, checks a book's files but writes none of them, and the APK
# builder takes them from the book: the package has the entries it has when the files are written
# out (names, methods, CRCs, content); a deflated stream the package keeps deflated is the
# book's own, byte for byte; pictures and the resource table are stored, aligned, however the book
# held them. A book changed since it was indexed, or an index that cannot be read or does not fit
# its book, fails the builder and leaves no package; so do two inputs naming one entry.
# Usage: check-book-copy.sh APP_DIR WORK_DIR   (APP_DIR holds fvmtool.jar and antools/)
set -euo pipefail
app=$1
work=$2
java=${JAVA:-java}
rm -rf "$work"
mkdir -p "$work/app"
# The unpack tool writes its report beside the jar it is started as: here, not in the build's folder.
ln -s "$app/fvmtool.jar" "$work/app/fvmtool.jar"
unpack_tool=$work/app/fvmtool.jar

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
    book.writestr("stored.txt", text, zipfile.ZIP_STORED)
    book.writestr("picture.jpg", b"\xff\xd8\xff\xe0" + bytes(range(256)) * 40, zipfile.ZIP_STORED)
    book.writestr("deflated.PNG", b"\x89PNG" + bytes(3001), zipfile.ZIP_DEFLATED)
    book.writestr("卷二/.第二章.txt", text[:5001], zipfile.ZIP_DEFLATED)
    book.writestr("卷二/empty.txt", b"", zipfile.ZIP_DEFLATED)
with zipfile.ZipFile(f"{work}/res.ap_", "w") as res:
    res.writestr("AndroidManifest.xml", b"manifest", zipfile.ZIP_DEFLATED)
    res.writestr("resources.arsc", bytes(5000), zipfile.ZIP_DEFLATED)
    res.writestr("res/drawable/a.png", b"\x89PNG" + bytes(999), zipfile.ZIP_STORED)
    res.writestr("META-INF/MANIFEST.MF", b"dropped")
PY
echo "dex" > "$work/classes.dex"

# stage KIND: the book unpacked into KIND/bin as the build does, indexed when KIND is "indexed".
stage() {
  local status=0
  mkdir -p "$work/$1/bin"
  if [ "$1" = indexed ]; then
    FOLVANE_BOOK_SOURCES=$work/indexed/sources.idx "$java" -classpath "$unpack_tool" com.marrowfen.tool.Unzipper \
      -UZ "$work/book.zip" "$work/$1/bin/pkg/book1" UTF-8 || status=$?
  else
    "$java" -classpath "$unpack_tool" com.marrowfen.tool.Unzipper -UZ "$work/book.zip" "$work/$1/bin/pkg/book1" UTF-8 \
      || status=$?
  fi
  [ "$status" = 1 ] || fail "the unpack tool failed ($status) for $1"
}

build() {  # build KIND PACKAGE [INDEX]: the build's APK builder command on KIND's staging folder
  FOLVANE_BOOK_SOURCES=${3:-} "$java" -classpath "$app/antools/lib/sdklib.jar" com.android.sdklib.build.ApkBuilderMain \
    "$2" -u -z "$work/res.ap_" -f "$work/classes.dex" -rf "$work/$1/bin"
}

# refused PACKAGE INDEX WORDS: the builder fails with WORDS and leaves neither package nor scratch files.
refused() {
  if build indexed "$1" "$2" 2> "$work/refusal.txt"; then fail "$1 was built"; fi
  grep -qF -- "$3" "$work/refusal.txt" || fail "no word of \"$3\": $(cat "$work/refusal.txt")"
  [ ! -e "$1" ] || fail "a failed build left its package"
  [ -z "$(find "$work" -name '*.folvane-*')" ] || fail "a failed build left scratch files"
}

stage written
stage indexed
[ -z "$(find "$work/indexed/bin" -type f)" ] || fail "the indexed book was written: $(find "$work/indexed/bin" -type f)"
[ -s "$work/indexed/sources.idx" ] || fail "the unpack tool indexed nothing"

echo "the indexed book makes the entries the written one makes"
build written "$work/written.apk" || fail "the builder failed on written files"
build indexed "$work/indexed.apk" "$work/indexed/sources.idx" || fail "the builder failed on the index"
python3 - "$work" <<'PY' || fail "the packages differ"
import sys, zipfile
work = sys.argv[1]
def stream(path, name):
    with zipfile.ZipFile(path) as z, open(path, "rb") as f:
        info = z.getinfo(name)
        f.seek(info.header_offset + 26)
        name_length, extra_length = int.from_bytes(f.read(2), "little"), int.from_bytes(f.read(2), "little")
        extra = f.read(name_length + extra_length)[name_length:]
        return info, f.read(info.compress_size), info.header_offset + 30 + name_length + extra_length, extra
with zipfile.ZipFile(f"{work}/written.apk") as written, zipfile.ZipFile(f"{work}/indexed.apk") as indexed:
    rows = lambda apk: sorted((i.filename, i.compress_type, i.CRC, i.file_size, apk.read(i)) for i in apk.infolist())
    assert rows(written) == rows(indexed), ([r[:4] for r in rows(written)], [r[:4] for r in rows(indexed)])
    # Copied entries in the folder's name order, then what was deflated here.
    names = indexed.namelist()
    assert names == ["AndroidManifest.xml", "resources.arsc", "res/drawable/a.png", "pkg/book1/deflated.PNG",
                     "pkg/book1/deflated.txt", "pkg/book1/picture.jpg", "pkg/book1/卷二/%2ee7acace4ba8ce7aba02e747874",
                     "pkg/book1/卷二/empty.txt", "classes.dex", "pkg/book1/stored.txt"], names
    assert indexed.testzip() is None
for name, book_name in (("deflated.txt", "deflated.txt"), ("卷二/%2ee7acace4ba8ce7aba02e747874", "卷二/.第二章.txt")):
    assert stream(f"{work}/indexed.apk", "pkg/book1/" + name)[1] == stream(f"{work}/book.zip", book_name)[1], name
assert stream(f"{work}/indexed.apk", "pkg/book1/stored.txt")[0].compress_type == zipfile.ZIP_DEFLATED
for name in ("res/drawable/a.png", "resources.arsc", "pkg/book1/picture.jpg", "pkg/book1/deflated.PNG"):
    info, _, offset, _ = stream(f"{work}/indexed.apk", name)
    assert info.compress_type == zipfile.ZIP_STORED and offset % 4 == 0, (name, offset)
# No entry carries a ZIP64 field, which Android does not read.
for name in names:
    extra = stream(f"{work}/indexed.apk", name)[3]
    while len(extra) >= 4:
        assert int.from_bytes(extra[:2], "little") != 1, name
        extra = extra[4 + int.from_bytes(extra[2:4], "little"):]
PY

echo "a written file replaces the indexed one of its name"
echo "replaced" > "$work/indexed/bin/pkg/book1/stored.txt"
build indexed "$work/replaced.apk" "$work/indexed/sources.idx" || fail "the builder failed"
python3 -c "import sys, zipfile; assert zipfile.ZipFile(sys.argv[1]).read('pkg/book1/stored.txt') == b'replaced\n'" \
  "$work/replaced.apk" || fail "the written file did not replace the indexed one"
rm "$work/indexed/bin/pkg/book1/stored.txt"

echo "refuses an index cut short, one that does not fit its book, and a missing one"
head -c 100 "$work/indexed/sources.idx" > "$work/cut.idx"
refused "$work/cut.apk" "$work/cut.idx" "book index unreadable: $work/cut.idx"
python3 - "$work/indexed/sources.idx" "$work/beyond.idx" <<'PY'
import sys
index = bytearray(open(sys.argv[1], "rb").read())
index[-40:-32] = (10 ** 9).to_bytes(8, "big")  # the last record's data offset, before its digest
open(sys.argv[2], "wb").write(index)
PY
refused "$work/beyond.apk" "$work/beyond.idx" "book index unreadable: $work/beyond.idx"
refused "$work/missing.apk" "$work/no-such.idx" "book index unreadable: $work/no-such.idx"

echo "refuses a book swapped for another of the same size and time, stored or deflated"
cp "$work/book.zip" "$work/book.orig"
for swapped in stored.txt deflated.txt; do
  python3 - "$work/book.orig" "$work/book.zip" "$swapped" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    info = z.getinfo(sys.argv[3])
data = bytearray(open(sys.argv[1], "rb").read())
at = info.header_offset + 30 + len(info.filename.encode()) + 100  # inside the entry's packed data
data[at] ^= 0x20
open(sys.argv[2], "wb").write(data)
PY
  touch -r "$work/book.orig" "$work/book.zip"
  refused "$work/swapped.apk" "$work/indexed/sources.idx" "book changed since it was read: $work/book.zip"
done
cp -p "$work/book.orig" "$work/book.zip"

echo "refuses a book changed since it was indexed"
touch -d '2001-01-01' "$work/book.zip"
refused "$work/touched.apk" "$work/indexed/sources.idx" "book changed since it was read: $work/book.zip"

echo "refuses two inputs naming one entry"
cp "$work/classes.dex" "$work/written/bin/classes.dex"
if build written "$work/duplicate.apk" 2> "$work/duplicate.txt"; then fail "a duplicate entry passed"; fi
grep -q "duplicate file for APK: classes.dex" "$work/duplicate.txt" || fail "no word of the duplicate: $(cat "$work/duplicate.txt")"
[ ! -e "$work/duplicate.apk" ] || fail "a failed build left its package"
echo "PASS"
