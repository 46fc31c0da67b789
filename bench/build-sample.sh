#!/usr/bin/env bash
# Times the sample project's build through the real program with the real tools: the program file
# is issued once, then the sample is built N times (default 10) from the main page's build link.
# Each tool runs behind a thin wrapper that records its own time, so the output gives the median
# build time, the tools' summed time (each run's wrapper cost included, measured on /bin/true) and
# Folvane's own share (everything but the tools).
# Usage: bench/build-sample.sh [builds]   (build folder: $FOLVANE_BUILD_DIR, default build/;
# needs a display, or run it under xvfb-run)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
builds=${1:-10}
[ "$(id -u)" != 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app=$work/app
mkdir -p "$app/project" "$app/antools" "$work/jdk/bin"
ln -s "$build/app/lang" "$app/lang"
ln -s "$build/app/fvmtool.jar" "$app/fvmtool.jar"
ln -s "$build/app/antools/lib" "$app/antools/lib"
tool_log=$work/tools.log

wrap() {  # wrap REAL WRAPPER: a script that runs REAL and appends its time in microseconds
  cat > "$2" <<WRAPPER
#!/bin/bash
start=\${EPOCHREALTIME/./}
"$1" "\$@"
status=\$?
echo \$(( \${EPOCHREALTIME/./} - start )) >> "$tool_log"
exit \$status
WRAPPER
  chmod +x "$2"
}
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
wrap "$jdk/bin/java" "$work/jdk/bin/java"
wrap "$jdk/bin/jarsigner" "$work/jdk/bin/jarsigner"
wrap "$(readlink -f "$build/app/antools/aapt")" "$app/antools/aapt"
wrap "$(readlink -f "$build/app/antools/zipalign")" "$app/antools/zipalign"

# What a wrapper itself costs per run (bash start and the clock), so it is not counted as Folvane's.
wrap /bin/true "$work/true"
start=${EPOCHREALTIME/./}
for ((i = 0; i < 20; i++)); do "$work/true"; done
wrapped=$(( ${EPOCHREALTIME/./} - start ))
start=${EPOCHREALTIME/./}
for ((i = 0; i < 20; i++)); do /bin/true; done
wrapper_us=$(( (wrapped - (${EPOCHREALTIME/./} - start)) / 20 ))
: > "$tool_log"

"$top/samples/make-sample.sh" "$work/sample" >/dev/null
printf 'java_home=%s\r\n' "$work/jdk" > "$app/config.ini"
"$top/samples/prepare-app-dir.sh" "$build/tools/bookservice/folvane-bookservice" "$app" "$work/sample" >/dev/null
appid=$(sed -n 's/^appid=//Ip' "$work/sample/sample.fvp" | tr -d '\r')

for ((i = 1; i <= builds; i++)); do
  : > "$tool_log"
  build_ms=$("$build/tools/folvane-sample-build" "$app" "$app/project/$appid.fvp" 2>&1 >/dev/null | sed -n 's/^build: \([0-9]*\) ms$/\1/p')
  tools_ms=$(awk -v overhead="$wrapper_us" '{ sum += $1 + overhead } END { printf "%d", sum / 1000 }' "$tool_log")
  echo "$build_ms $tools_ms $(wc -l < "$tool_log")"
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
