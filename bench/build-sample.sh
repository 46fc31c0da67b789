#!/usr/bin/env bash
# Times the sample project's build with the real tools: one program-file issue by the book
# service, then N builds (default 10) of the sample through the build's tool commands (U1, U2 per
# book, U3, A, D, P, S, Z, as samples/build-project-apk.sh runs them without the desktop window).
# Prints each step's mean and the mean and range of a whole build.
# Usage: bench/build-sample.sh [builds]   (build folder: $FOLVANE_BUILD_DIR, default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
builds=${1:-10}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target folvane-bookservice -j1 >/dev/null
service=$build/tools/bookservice/folvane-bookservice
app=$build/app
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$top/samples/make-sample.sh" "$work/sample" >/dev/null
project=$work/sample/sample.fvp
start=${EPOCHREALTIME/./}
"$service" --data "$work/service" --app-dir "$app" --issue quirelsample --app-name "山居与港湾" \
  --field bookname1=山居 --field bookname2=港湾 --out "$work/project" > "$work/issue.txt"
echo "issue (template compile, keystore, packer): $(( (${EPOCHREALTIME/./} - start) / 1000 )) ms"
program=$(sed -n 's/^program_file=//p' "$work/issue.txt")
FOLVANE_KEYSTORE_PASSWORD=$(sed -n 's/^keystore_password=//p' "$work/issue.txt")
export FOLVANE_KEYSTORE_PASSWORD

for ((i = 1; i <= builds; i++)); do
  start=${EPOCHREALTIME/./}
  "$top/samples/build-project-apk.sh" "$app" "$project" "$program" "$work/book" > "$work/steps-$i.txt"
  echo "total $(( (${EPOCHREALTIME/./} - start) / 1000 )) ms" >> "$work/steps-$i.txt"
done
echo "$builds builds of the sample (2 books, 3 icons, background, cover) with the real tools:"
cat "$work"/steps-*.txt | awk '
  $2 ~ /^[0-9]+$/ && $3 == "ms" {
    if (!($1 in sum)) { order[++n] = $1; min[$1] = $2; max[$1] = $2 }
    sum[$1] += $2; count[$1]++
    if ($2 < min[$1]) min[$1] = $2
    if ($2 > max[$1]) max[$1] = $2
  }
  END { for (i = 1; i <= n; i++) { s = order[i]; printf "  %-6s mean %6.0f ms  (%d to %d)\n", s, sum[s] / count[s], min[s], max[s] } }'
