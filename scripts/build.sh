#!/usr/bin/env bash
# Configures and builds everything into build/ (the application folder is build/app).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
