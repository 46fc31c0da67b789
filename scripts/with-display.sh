#!/usr/bin/env bash
# Runs a command with a display: the current one, or a private Xvfb started for it.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then exec "$@"; fi
# -noreset: by default the server resets when its last client leaves, and a test connecting during
# that reset is refused ("could not connect to display"), which the tests' starts and ends often meet.
exec xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp -noreset" "$@"
