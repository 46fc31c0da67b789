#!/usr/bin/env bash
# Installs the built program into a temporary prefix with a fresh home, builds the sample app with
# the installed command (in English), starts the installed window, uninstalls and installs again:
# the user's config.ini, projects and packages survive both, nothing lands in the build tree.
# Usage: check-install.sh BUILD_DIR BOOKSERVICE WORK_DIR
set -euo pipefail
build=$1 service=$2 work=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home
prefix=$work/prefix
app=$prefix/lib/folvane
fail() { echo "FAIL: $*" >&2; exit 1; }

FOLVANE_BUILD_DIR=$build "$top/scripts/install.sh" --no-build --prefix "$prefix" > "$work/install.log"
[ "$(readlink -f "$prefix/bin/folvane")" = "$app/folvane" ] || fail "bin/folvane does not lead to $app/folvane"
grep -qx "Exec=$prefix/bin/folvane" "$prefix/share/applications/folvane.desktop" || fail "the menu entry does not start the command"
[ -s "$prefix/share/icons/hicolor/scalable/apps/folvane.svg" ] || fail "no icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/folvane.desktop"; fi
for part in lang/folvanedesk_EN.html lang/strings_EN.lng fvmtool.jar antools/lib/android.jar uninstall.sh; do
  [ -e "$app/$part" ] || fail "$part was not installed"
done

# The installed command finds its application folder through the link, and speaks English.
set +e
LANG=en_US.UTF-8 "$prefix/bin/folvane" --build "$work/none.fvp" 2> "$work/refused.err"
status=$?
set -e
[ "$status" = 1 ] || fail "a missing project gave exit $status"
grep -q "The project file cannot be read" "$work/refused.err" || fail "no English refusal: $(cat "$work/refused.err")"

# A whole app made by the installed program, kept in the installed application folder.
"$top/samples/make-sample.sh" "$work/inputs" > /dev/null
"$top/samples/prepare-app-dir.sh" "$service" "$app" "$work/inputs" > /dev/null
appid=$(sed -n 's/^appid=//Ip' "$work/inputs/sample.fvp" | tr -d '\r')
"$prefix/bin/folvane" --build "$app/project/$appid.fvp" > "$work/built.out" 2> "$work/built.err" || fail "build: $(cat "$work/built.err")"
[ "$(cat "$work/built.out")" = "$app/book/$appid.apk" ] || fail "package at $(cat "$work/built.out")"

# The window starts from the installed folder and stays up.
LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen "$prefix/bin/folvane" > "$work/window.log" 2>&1 &
window=$!
sleep 8
kill -0 "$window" 2>/dev/null || fail "the installed window ended at once: $(cat "$work/window.log")"
kill -TERM "$window"
wait "$window" || true

"$app/uninstall.sh" > "$work/uninstall.log"
[ ! -e "$prefix/bin/folvane" ] && [ ! -e "$app/folvane" ] && [ ! -e "$app/lang" ] || fail "the program is still there"
[ ! -e "$prefix/share/applications/folvane.desktop" ] || fail "the menu entry is still there"
for kept in config.ini "project/$appid.fvp" "book/$appid.apk"; do
  [ -e "$app/$kept" ] || fail "uninstall removed the user's $kept"
done
grep -q "keystore_password=" "$app/config.ini" || fail "config.ini lost its password"

FOLVANE_BUILD_DIR=$build "$top/scripts/install.sh" --no-build --prefix "$prefix" > "$work/reinstall.log"
[ -e "$app/book/$appid.apk" ] && [ -e "$app/project/$appid.fvp" ] || fail "installing again lost the user's files"
"$prefix/bin/folvane" --build "$app/project/$appid.fvp" > /dev/null 2> "$work/rebuilt.err" || fail "build after reinstall: $(cat "$work/rebuilt.err")"
[ ! -e "$build/app/project/$appid.fvp" ] || fail "the project landed in the build tree"
echo "install, build, start, uninstall and reinstall all pass"
