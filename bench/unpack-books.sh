#!/usr/bin/env bash
# Times the unpack tool's book mode (-UZ) against Info-ZIP's `unzip -q` on the same ten books of
# about 20 MB each (text chapters that deflate about 3:1, plus incompressible images), JVM start
# included, and prints both times (best of three rounds) and their ratio. The unpack tool uses
# two threads on large books, so the figure depends on how busy the machine's second core is.
# Usage: bench/unpack-books.sh [fvmtool.jar]   (default: build/app/fvmtool.jar)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jar=${1:-$top/build/app/fvmtool.jar}
[ -f "$jar" ] || { echo "no $jar: build the fvmtool target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import os, random, sys, zipfile
work = sys.argv[1]
rng = random.Random(20)
words = ["".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(5000)]
paragraph_pool = [" ".join(rng.choices(words, k=120)) + "\n" for _ in range(2000)]
for n in range(1, 11):
    with zipfile.ZipFile(os.path.join(work, f"book{n}.zip"), "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip")
        book.writestr("META-INF/container.xml", '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
                      '<rootfiles><rootfile full-path="OEBPS/content.opf"/></rootfiles></container>')
        items = "".join(f'<item id="c{c}" href="text/chapter{c:03d}.xhtml"/>' for c in range(60))
        spine = "".join(f'<itemref idref="c{c}"/>' for c in range(60))
        book.writestr("OEBPS/content.opf", f'<package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
                      f'<manifest>{items}</manifest><spine>{spine}</spine></package>')
        for chapter in range(60):
            book.writestr(f"OEBPS/text/chapter{chapter:03d}.xhtml", "".join(rng.choices(paragraph_pool, k=600)))
        for image in range(40):
            book.writestr(f"OEBPS/images/image{image:03d}.jpg", rng.randbytes(250_000))
PY

now() { date +%s.%N; }
add_elapsed() { awk -v total="$1" -v start="$2" -v end="$(now)" 'BEGIN { printf "%.3f", total + end - start }'; }
# Three rounds, each book unpacked by both tools in turn, so that both meet the same load from
# other jobs on the machine; the best round of each counts.
tool_best=999999 unzip_best=999999
for round in 1 2 3; do
  rm -rf "$work/fvmtool" "$work/unzip"
  tool_total=0 unzip_total=0
  for n in $(seq 1 10); do
    start=$(now)
    java -classpath "$jar" com.marrowfen.tool.Unzipper -UZ "$work/book$n.zip" "$work/fvmtool/book$n" GBK >/dev/null 2>&1 || true
    tool_total=$(add_elapsed "$tool_total" "$start")
    mkdir -p "$work/unzip/book$n"
    start=$(now)
    unzip -q "$work/book$n.zip" -d "$work/unzip/book$n"
    unzip_total=$(add_elapsed "$unzip_total" "$start")
    # The unpack tool stages META-INF under its escaped name, which the APK builder keeps.
    mv "$work/unzip/book$n/META-INF" "$work/unzip/book$n/%4d4554412d494e46"
  done
  tool_best=$(awk -v a="$tool_total" -v b="$tool_best" 'BEGIN { print (a < b) ? a : b }')
  unzip_best=$(awk -v a="$unzip_total" -v b="$unzip_best" 'BEGIN { print (a < b) ? a : b }')
done

diff -r "$work/fvmtool" "$work/unzip" >/dev/null || { echo "the two unpacked trees differ" >&2; exit 1; }
printf 'books: 10, %s MB packed, %s MB unpacked\n' "$(du -cm --apparent-size "$work"/book*.zip | tail -1 | cut -f1)" \
  "$(du -sm --apparent-size "$work/unzip" | cut -f1)"
awk -v t="$tool_best" -v u="$unzip_best" 'BEGIN { printf "fvmtool -UZ: %.2f s\nunzip -q:    %.2f s\nratio:       %.2f\n", t, u, t / u }'
