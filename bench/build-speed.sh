#!/usr/bin/env bash
# Times whole builds through the real program and tools for four projects: the sample (2 books),
# ten small books, ten 30 MB text books and a 300 MB EPUB with pictures. For each it prints the
# build time, the floor, their ratio and Folvane's own share of the build.
#   floor: what the tools cost at the least when each Java step is a process of its own, as
#          the build's command lines are: one JVM start-up for each unpack run (the first entry,
#          each book, the program file), dx, the APK builder and the signer, plus the time of the
#          native tools (aapt, zipalign) in that build
#   own share: the build's time outside every tool step (hosted steps count as tool time)
# Usage: bench/build-speed.sh [builds-per-project] [projects...]   projects: sample ten-small
#        ten-30mb epub-300mb (default: all). Build folder: $FOLVANE_BUILD_DIR, default build/;
#        needs a display, or run it under xvfb-run. With FOLVANE_TOOL_HOST=0 every Java step runs
#        as a process of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
builds=${1:-3}
shift || true
projects=("$@")
[ ${#projects[@]} -gt 0 ] || projects=(sample ten-small ten-30mb epub-300mb)
[ "$(id -u)" != 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"

source "$top/bench/timed-app-folder.sh"

# One JVM start-up: a class that does nothing, started the way the build starts its tools.
mkdir -p "$work/empty"
printf 'public class Empty { public static void main(String[] a) {} }\n' > "$work/empty/Empty.java"
"$jdk/bin/javac" -d "$work/empty" "$work/empty/Empty.java"
start=${EPOCHREALTIME/./}
for _ in 1 2 3 4 5; do "$jdk/bin/java" -classpath "$work/empty" Empty; done
jvm_us=$(( (${EPOCHREALTIME/./} - start) / 5 ))

"$top/samples/make-sample.sh" "$work/sample" >/dev/null
printf 'java_home=%s\r\n' "$jdk" > "$app/config.ini"
"$top/samples/prepare-app-dir.sh" "$build/tools/bookservice/folvane-bookservice" "$app" "$work/sample" >/dev/null
appid=$(sed -n 's/^appid=//Ip' "$work/sample/sample.fvp" | tr -d '\r')
project=$app/project/$appid.fvp
grep -v -i '^book[0-9]*=\|^bookname[0-9]*=' "$project" > "$work/base.fvp"
sample_books=$(grep -i '^book[0-9]*=\|^bookname[0-9]*=' "$project")

make_inputs() {  # make_inputs PROJECT: the books of that project, one "bookN=path" line each
  PYTHONPATH="$top/bench" python3 - "$1" "$work/books" <<'PY'
import os, random, sys, zipfile
import novel_text
kind, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder, exist_ok=True)
rng = random.Random(7)
def text_books(count, size):
    text = novel_text.gbk_novel(size)
    for n in range(1, count + 1):
        path = f"{folder}/book{n}.zip"
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as book:
            book.writestr("book.txt", f"第{n}册\n".encode("gbk") + text)
        print(f"book{n}={path}\r\nbookname{n}=书{n}\r")
if kind == "ten-small":
    text_books(10, 100 * 1024)
elif kind == "ten-30mb":
    text_books(10, 30 * 1024 * 1024)
elif kind == "epub-300mb":
    path = f"{folder}/pictures.epub"
    with zipfile.ZipFile(path, "w") as book:
        book.writestr("mimetype", "application/epub+zip")
        book.writestr("META-INF/container.xml", '<?xml version="1.0"?><container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile '
            'full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>')
        manifest, spine = [], []
        for n in range(1, 201):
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
PY
}

printf '%-11s %6s %9s %9s %7s %11s %6s\n' project books build floor ratio "own share" "JVMs"
for name in "${projects[@]}"; do
  rm -rf "$work/books"
  if [ "$name" = sample ]; then books=$sample_books; else books=$(make_inputs "$name"); fi
  book_count=$(grep -c -i '^book[0-9]*=' <<< "$books")
  for ((i = 1; i <= builds; i++)); do
    { cat "$work/base.fvp"; printf '%s\n' "$books"; } > "$project"
    : > "$FOLVANE_STEP_TIMES"
    said=$("$build/tools/folvane-sample-build" "$app" "$project" 2>&1 >/dev/null) \
      || { grep -v '^ \|^$\|^[A-Z][A-Za-z ]*:' <<< "$said" >&2; exit 1; }
    build_ms=$(sed -n 's/^build: \([0-9]*\) ms$/\1/p' <<< "$said")
    # Tool time: every step; native tools; Java processes (the tool host counts as one).
    read -r tools_us native_us jvms < <(awk '
      { total += $1 }
      $3 == "aapt" || $3 == "zipalign" { native += $1 }
      $3 == "java" || $3 == "keytool" { jvm++ }
      $3 == "hosted" { host = 1 }
      END { printf "%d %d %d\n", total, native, jvm + host }' "$FOLVANE_STEP_TIMES")
    echo "$build_ms $tools_us $native_us $jvms"
    cat "$FOLVANE_STEP_TIMES" >> "$work/steps-$name.log"
  done > "$work/times.txt"
  sort -n "$work/times.txt" | awk -v n="$builds" -v name="$name" -v books="$book_count" -v jvm="$jvm_us" '
    { build[NR] = $1; tools[NR] = $2; native[NR] = $3; jvms[NR] = $4 }
    END {
      m = int((n + 1) / 2)
      floor = ((books + 5) * jvm + native[m]) / 1000
      printf "%-11s %6d %7d ms %6.0f ms %6.2f x %9.1f %% %6d\n", name, books, build[m], floor, build[m] / floor,
             100 * (build[m] - tools[m] / 1000) / build[m], jvms[m]
    }'
done
echo "(median of $builds builds each; one JVM start-up here: $((jvm_us / 1000)) ms; JVMs: separate Java processes per build)"
echo "mean time per build of each step, in ms (how it ran):"
for name in "${projects[@]}"; do
  awk -v n="$builds" -v name="$name" '
    { key = $2 " (" $3 ")"; time[key] += $1; if (!(key in order)) { order[key] = ++keys; names[keys] = key } }
    END { line = sprintf("  %-11s", name); for (i = 1; i <= keys; i++) line = line sprintf(" %s %.0f;", names[i], time[names[i]] / n / 1000); print line }' \
    "$work/steps-$name.log"
done
