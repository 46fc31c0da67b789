#!/usr/bin/env bash
# Times ten-book builds against instant fake tools: Folvane's own time per build (everything but
# the tool runs) next to the tools' time, and Folvane's share of a build with real tools, estimated
# from the JVM start-ups that such a build needs at the least (each java or jarsigner run).
# Usage: bench/build-ten-books.sh [builds]   (build folder: $FOLVANE_BUILD_DIR, default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
builds=${1:-10}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target folvane_build_bench -j1 >/dev/null
bench=$(find "$build" -name folvane_build_bench -type f -perm -u+x | head -n1)

result=$("$bench" "$builds")
echo "$result"
own=$(sed -n 's/^folvane.s own time per build: *\([0-9.]*\) ms/\1/p' <<<"$result")

# Without the tool host (FOLVANE_TOOL_HOST=0), a ten-book build starts the JVM 8 times: the first
# entry, all books in one run, the program file, the keystore check, dx, ApkBuilderMain, the
# package signer and the package verifier. With the host it starts one; bench/build-speed.sh times that.
jvm_runs=8
java_bin=$(command -v java || true)
if [ -n "$java_bin" ]; then
    start=$(date +%s%N)
    for _ in 1 2 3; do "$java_bin" -version >/dev/null 2>&1; done
    jvm_ms=$(( ($(date +%s%N) - start) / 3000000 ))
    real_ms=$(( jvm_ms * jvm_runs ))
    echo "one JVM start-up here: ${jvm_ms} ms; a real ten-book build takes at least ${real_ms} ms in its tools"
    awk -v own="$own" -v tools="$real_ms" 'BEGIN { printf "folvane'"'"'s own share of such a build: at most %.2f %% (goal: under 5 %%)\n", 100 * own / (own + tools) }'
fi
