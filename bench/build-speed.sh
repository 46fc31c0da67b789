#!/usr/bin/env bash
# Times whole builds through the real program and tools for four projects: the sample (2 books),
# ten small books, ten 30 MB text books and a 300 MB EPUB with pictures. For each it prints, as
# medians, the build's wall time and CPU time (the whole process tree, less the window's own start
# and opening of the project, which a build does not repeat: timed by the window opening the
# project without building), against:
#   tools: the time of the build's tool steps alone, as the same commands run one after another
#          in one JVM would take (hosted steps and native tools; the build's own work left out)
#   floor: the bytes' floor in CPU time: deflating the books' compressible files once (pigz -9 on
#          2 cores), SHA-256 over the package twice and one copy of it; kept/fl is the CPU time of
#          the build with the kept conversion (see kept) against it
#   second: a second build of the same project in the same window, against the first
#   kept:   the first build of a new window that finds the template's conversion an earlier
#           window kept, against the first (every other build starts without one)
# and Folvane's own share of the build (its time outside every tool step), then each step's time.
# The load average is printed beside the figures: the machine may be shared.
# Usage: bench/build-speed.sh [builds-per-project] [projects...]   projects: sample ten-small
#        ten-30mb epub-300mb (default: all). Build folder: $FOLVANE_BUILD_DIR, default build/;
#        needs a display, or run it under xvfb-run; needs pigz. With FOLVANE_TOOL_HOST=0 every
#        Java step runs as a process of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
builds=${1:-3}
shift || true
projects=("$@")
[ ${#projects[@]} -gt 0 ] || projects=(sample ten-small ten-30mb epub-300mb)
[ "$(id -u)" != 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"

source "$top/bench/timed-app-folder.sh"

command -v pigz >/dev/null || { echo "needs pigz (Debian package pigz)" >&2; exit 1; }

source "$top/bench/sample-project.sh"

make_inputs() {  # make_inputs PROJECT: the books of that project, one "bookN=path" line each
  python3 "$top/bench/bench_books.py" "$1" "$work/books"
}

# floor_ms PACKAGE BOOKS...: the bytes' floor in CPU milliseconds (see above).
floor_ms() {
  local package=$1
  shift
  python3 - "$work/compressible" "$@" <<'PY'
import sys, zipfile
stored = (".jpg", ".jpeg", ".png", ".gif", ".webp", ".mp3", ".ogg", ".zip", ".m4a", ".mp4", ".aac")
with open(sys.argv[1], "wb") as out:
    for book in sys.argv[2:]:
        with zipfile.ZipFile(book) as z:
            for info in z.infolist():
                if not info.is_dir() and not info.filename.lower().endswith(stored):
                    out.write(z.read(info))
PY
  /usr/bin/time -f '%U %S' -o "$work/floor-cpu.txt" sh -c \
    'pigz -9 -p 2 -c "$1" > /dev/null && sha256sum "$2" > /dev/null && sha256sum "$2" > /dev/null && cp "$2" "$3"' \
    floor "$work/compressible" "$package" "$work/copy.apk"
  rm -f "$work/compressible" "$work/copy.apk"
  awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$work/floor-cpu.txt"
}

# new_window BUILDS [kept]: builds the project BUILDS times in a new window (0: only opens it),
# which finds no kept conversion of the template unless "kept" is given; sets $said to what the
# program and time said.
new_window() {
  { cat "$work/base.fvp"; printf '%s\n' "$books"; } > "$project"
  [ "${2:-}" = kept ] || rm -rf "$XDG_CACHE_HOME/folvane/dex"
  said=$(/usr/bin/time -f 'cpu: %U %S' "$build/tools/folvane-sample-build" "$app" "$project" "$1" 2>&1 >/dev/null) \
    || { grep -v '^ \|^$\|^[A-Z][A-Za-z ]*:' <<< "$said" >&2; exit 1; }
}

cpu_ms() { awk '/^cpu:/ { printf "%d", ($2 + $3) * 1000 }' <<< "$said"; }
# build_ms LABEL: the milliseconds the program said that build took ("build", "build 2").
build_ms() { sed -n "s/^$1: \([0-9]*\) ms\$/\1/p" <<< "$said"; }

books=$sample_books
window_ms=$(for i in 1 2 3; do new_window 0; cpu_ms; echo; done | sort -n | sed -n 2p)
echo "the window's own start and opening of the project: $window_ms ms CPU, left out of every CPU time below"
printf '%-11s %5s %9s %9s %9s %7s %9s %7s %8s %6s %7s %6s  %s\n' project books wall CPU tools "/tools" floor "CPU/fl" second kept "kept/fl" "own" load
for name in "${projects[@]}"; do
  rm -rf "$work/books"
  if [ "$name" = sample ]; then books=$sample_books; else books=$(make_inputs "$name"); fi
  book_count=$(grep -c -i '^book[0-9]*=' <<< "$books")
  mapfile -t book_files < <(sed -n 's/^book[0-9]*=\(.*\)\r\?$/\1/Ip' <<< "$books" | tr -d '\r')
  : > "$work/steps-$name.log"
  for ((i = 1; i <= builds; i++)); do
    : > "$FOLVANE_STEP_TIMES"
    load=$(cut -d' ' -f1 /proc/loadavg)
    new_window 1
    first_window_ms=$(build_ms build)
    build_cpu_ms=$(($(cpu_ms) - window_ms))
    read -r tools_us < <(awk '{ total += $1 } END { printf "%d\n", total }' "$FOLVANE_STEP_TIMES")
    cat "$FOLVANE_STEP_TIMES" >> "$work/steps-$name.log"
    new_window 1 kept
    kept_ms=$(build_ms build)
    kept_cpu_ms=$(($(cpu_ms) - window_ms))
    new_window 2
    first_ms=$(build_ms build)
    second_ms=$(build_ms "build 2")
    floor=$(floor_ms "$app/book/$appid.apk" "${book_files[@]}")
    echo "$first_window_ms $build_cpu_ms $tools_us $floor $first_ms $second_ms $kept_ms $load $kept_cpu_ms"
  done > "$work/times.txt"
  python3 - "$name" "$book_count" "$work/times.txt" <<'PY'
import statistics, sys
name, books, rows = sys.argv[1], int(sys.argv[2]), [line.split() for line in open(sys.argv[3])]
column = lambda i: statistics.median(float(row[i]) for row in rows)
wall, cpu, tools, floor = column(0), column(1), column(2) / 1000, column(3)
second = statistics.median(float(row[5]) / float(row[4]) for row in rows)
kept = statistics.median(float(row[6]) / float(row[0]) for row in rows)
kept_cpu = column(8)
print(f"{name:<11} {books:5d} {wall:6.0f} ms {cpu:6.0f} ms {tools:6.0f} ms {wall / tools:6.2f}x {floor:6.0f} ms "
      f"{cpu / floor:6.2f}x {second:7.2f}x {kept:5.2f}x {kept_cpu / floor:6.2f}x {100 * (wall - tools) / wall:5.1f}%  {' '.join(row[7] for row in rows)}")
PY
done
echo "(medians of $builds builds each; CPU/fl: CPU time against the floor; second: a second build in the same window against the first; kept: a new window's first build with the kept conversion against the first, kept/fl its CPU time against the floor)"
echo "mean time per build of each step, in ms (how it ran):"
for name in "${projects[@]}"; do
  awk -v n="$builds" -v name="$name" '
    { key = $2 " (" $3 ")"; time[key] += $1; if (!(key in order)) { order[key] = ++keys; names[keys] = key } }
    END { line = sprintf("  %-11s", name); for (i = 1; i <= keys; i++) line = line sprintf(" %s %.0f;", names[i], time[names[i]] / n / 1000); print line }' \
    "$work/steps-$name.log"
done
