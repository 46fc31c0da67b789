#!/usr/bin/env bash
# Installs what is needed, builds, installs Folvane for this user (scripts/install.sh, into
# FOLVANE_PREFIX, by default ~/.local) with the reference book service, and starts the installed
# program, which starts the service on 127.0.0.1:47380 when it needs it. Without a display, builds
# the bundled sample project into an APK with `folvane --build` (no window) and prints the APK's path.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" >/dev/null
build=${FOLVANE_BUILD_DIR:-$top/build}
service=$build/tools/bookservice/folvane-bookservice
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
fi

if [ -z "${DISPLAY:-}" ]; then
  # A private application folder for the sample, so the user's own config.ini stays untouched.
  work=$build/sample
  rm -rf "$work"
  mkdir -p "$work/app/project"
  # Linked, not copied: the unpack tool writes error.log beside fvmtool.jar as the program names
  # it (here, in this folder), not beside the link's target, so the program reads its reports.
  for part in lang fvmtool.jar antools; do ln -s "$build/app/$part" "$work/app/$part"; done
  "$top/samples/make-sample.sh" "$work/inputs" >/dev/null
  "$top/samples/prepare-app-dir.sh" "$service" "$work/app" "$work/inputs" >/dev/null
  appid=$(sed -n 's/^appid=//Ip' "$work/inputs/sample.fvp" | tr -d '\r')
  exec "$build/app/folvane" --build "$work/app/project/$appid.fvp" --app-dir "$work/app"
fi

prefix=${FOLVANE_PREFIX:-$HOME/.local}
"$top/scripts/install.sh" --no-build --prefix "$prefix"
# As from the menu on any later day: the installed program starts the installed book service when a
# request needs it (unless its systemd user unit already runs it) and ends it again when it ends.
exec "$prefix/lib/folvane/folvane"
