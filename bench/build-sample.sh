#!/usr/bin/env bash
# Times the sample project's build through the real program with the real tools: the program file
# is issued once, then the sample is built N times (default 10) from the main page's build link.
# The program notes each tool step's time (FOLVANE_STEP_TIMES), so the output gives the median
# build time, the tools' summed time and Folvane's own share (everything but the tools), the mean
# time of each step and how it ran (in the tool host or as a process of its own), and the longest
# time the window went without serving a timer.
# Usage: bench/build-sample.sh [builds] [big-book-MB]   (build folder: $FOLVANE_BUILD_DIR, default
# build/; needs a display, or run it under xvfb-run). With big-book-MB, a text book of that size
# (GBK, zipped) is added to the sample as its third book.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
builds=${1:-10}
big_book_mb=${2:-0}
[ "$(id -u)" != 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"

source "$top/bench/timed-app-folder.sh"

"$top/samples/make-sample.sh" "$work/sample" >/dev/null
printf 'java_home=%s\r\n' "$jdk" > "$app/config.ini"
"$top/samples/prepare-app-dir.sh" "$build/tools/bookservice/folvane-bookservice" "$app" "$work/sample" >/dev/null
appid=$(sed -n 's/^appid=//Ip' "$work/sample/sample.fvp" | tr -d '\r')
if [ "$big_book_mb" -gt 0 ]; then
  mkdir -p "$work/big"
  PYTHONPATH="$top/bench" python3 -c 'import sys, novel_text; open(sys.argv[1], "wb").write(novel_text.gbk_novel(int(sys.argv[2]) << 20))' \
    "$work/big/big.txt" "$big_book_mb"
  python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=1).write(sys.argv[2], "big.txt")' \
    "$work/big/big.zip" "$work/big/big.txt"
  rm "$work/big/big.txt"
  printf 'book3=%s\r\nbookname3=大书\r\n' "$work/big/big.zip" >> "$app/project/$appid.fvp"
fi

for ((i = 1; i <= builds; i++)); do
  : > "$FOLVANE_STEP_TIMES"
  said=$("$build/tools/folvane-sample-build" "$app" "$app/project/$appid.fvp" 2>&1 >/dev/null) \
    || { grep -v '^ \|^$\|^[A-Z][A-Za-z ]*:' <<< "$said" >&2; exit 1; }
  build_ms=$(sed -n 's/^build: \([0-9]*\) ms$/\1/p' <<< "$said")
  gap_ms=$(sed -n 's/^longest gap: \([0-9]*\) ms$/\1/p' <<< "$said")
  tools_ms=$(awk '{ sum += $1 } END { printf "%d", sum / 1000 }' "$FOLVANE_STEP_TIMES")
  echo "$build_ms $tools_ms $(wc -l < "$FOLVANE_STEP_TIMES") $gap_ms"
  cat "$FOLVANE_STEP_TIMES" >> "$work/steps.txt"
done > "$work/times.txt"

sort -n "$work/times.txt" | awk -v n="$builds" '
  { build[NR] = $1; tools[NR] = $2; sumb += $1; sumt += $2; runs = $3 }
  END {
    m = int((n + 1) / 2)
    printf "%d builds of the sample (2 books, 3 icons, background, cover) through the real program and tools\n", n
    printf "  median build          %6d ms (tools %d ms in that build)\n", build[m], tools[m]
    printf "  mean build            %6.0f ms\n", sumb / n
    printf "  mean of the tools     %6.0f ms (%d tool runs per build)\n", sumt / n, runs
    printf "  Folvane'"'"'s own share   %6.1f %% (%.0f ms per build)\n", 100 * (sumb - sumt) / sumb, (sumb - sumt) / n
  }'
sort -n -k4 "$work/times.txt" | awk -v n="$builds" '
  { gap[NR] = $4 }
  END { printf "  longest window freeze  median %d ms, worst %d ms (a 10 ms timer; tools run meanwhile)\n", gap[int((n + 1) / 2)], gap[n] }'
echo "  mean time per build of each step (how it ran):"
awk -v n="$builds" '
  { key = $2 " (" $3 ")"; time[key] += $1; runs[key]++ }
  END {
    for (key in time) printf "    %-34s %6.0f ms (%d runs per build)\n", key, time[key] / n / 1000, runs[key] / n
  }' "$work/steps.txt" | sort
