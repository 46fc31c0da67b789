#!/usr/bin/env bash
# Installs Folvane for the current user like a desktop program (builds it first unless --no-build):
#   PREFIX/lib/folvane/                the application folder: the program, lang/, fvmtool.jar,
#                                      antools/; config.ini, project/ and book/ appear here at run time
#   PREFIX/bin/folvane                 the command
#   PREFIX/share/applications/folvane.desktop and the icon, so the desktop's menu lists it
#   PREFIX/lib/folvane/uninstall.sh    removes all that again and keeps config.ini, project/ and book/
# PREFIX defaults to ~/.local (whose bin/ Debian's login shells put on the PATH). Installing again
# replaces the program and keeps the user's files. Projects and packages of an application folder
# inside the build tree (from before this script existed) are copied over when the new one has none.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
prefix=$HOME/.local
run_build=1
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=${2:?--prefix needs a folder}; shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    --no-build) run_build=0; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; echo "usage: $0 [--prefix PREFIX] [--no-build]"; exit 0 ;;
    *) echo "install.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
app=$prefix/lib/folvane

if [ "$run_build" = 1 ]; then
  "$top/scripts/build.sh" >/dev/null
fi
for part in folvane lang fvmtool.jar antools; do
  if [ ! -e "$build/app/$part" ]; then
    echo "install.sh: $build/app/$part is missing: build first (scripts/build.sh)" >&2
    exit 1
  fi
done

mkdir -p "$app" "$prefix/bin" "$prefix/share/applications" "$prefix/share/icons/hicolor/scalable/apps"
# The program's own parts are replaced whole; everything else in the folder is the user's.
for part in lang fvmtool.jar antools; do
  rm -rf "${app:?}/$part"
  cp -a "$build/app/$part" "$app/$part"
done
# Written beside and renamed, so a running copy keeps its executable and no half file is left.
cp "$build/app/folvane" "$app/.folvane.new" && mv -f "$app/.folvane.new" "$app/folvane"
for data in config.ini project book; do
  if [ -e "$build/app/$data" ] && [ ! -e "$app/$data" ] && [ "$(cd "$build/app" && pwd -P)" != "$(cd "$app" && pwd -P)" ]; then
    cp -a "$build/app/$data" "$app/$data"
    echo "Copied $build/app/$data to $app/$data"
  fi
done
ln -sfn "$app/folvane" "$prefix/bin/folvane"
sed "s|@BIN@|$prefix/bin|g" "$top/desktop/folvane.desktop.in" > "$prefix/share/applications/folvane.desktop"
cp "$top/desktop/folvane.svg" "$prefix/share/icons/hicolor/scalable/apps/folvane.svg"

cat > "$app/uninstall.sh" <<UNINSTALL
#!/bin/sh
# Removes the Folvane installed under $prefix. Keeps config.ini, project/ and book/ in $app.
set -e
rm -rf "$app/lang" "$app/antools" "$app/fvmtool.jar" "$app/folvane" "$app/build.lock" "$app/error.log"
rm -f "$prefix/share/applications/folvane.desktop" "$prefix/share/icons/hicolor/scalable/apps/folvane.svg"
if [ "\$(readlink "$prefix/bin/folvane")" = "$app/folvane" ]; then rm -f "$prefix/bin/folvane"; fi
rm -f "$app/uninstall.sh"
rmdir "$app" 2>/dev/null || echo "Your projects and packages stay in $app"
UNINSTALL
chmod 755 "$app/uninstall.sh"

# The menus notice the new entry sooner when their caches are refreshed; both tools are optional.
update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" 2>/dev/null || true

echo "Folvane is installed in $app"
echo "Start it from the desktop's menu or with: $prefix/bin/folvane"
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "($prefix/bin is not on your PATH yet: log in again, or add it to PATH)" ;;
esac
echo "Remove it again with: $app/uninstall.sh (your projects and packages stay)"
