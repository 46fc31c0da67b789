#!/usr/bin/env bash
# Installs what is needed, builds, and starts Folvane.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${FOLVANE_BUILD_DIR:-$top/build}
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
fi
exec "$top/scripts/with-display.sh" "$build/app/folvane"
