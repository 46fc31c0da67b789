#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (unit tests and tests through the real
# program under Xvfb). Exits non-zero when any test fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${FOLVANE_BUILD_DIR:-$top/build}
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"
cd "$build"
# Two at a time: the machines have two cores, and the tests are independent of one another.
"$top/scripts/with-display.sh" ctest --output-on-failure --timeout 900 -j 2 "$@"
