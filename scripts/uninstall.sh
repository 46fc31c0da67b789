#!/bin/sh
# Removes the Folvane that scripts/install.sh installed beside this script (install.sh copies it into
# PREFIX/lib/folvane): the program, its menu entry, its command and the book service's unit. Your
# settings, projects, packages and the book service's store stay; it says where they are.
# What to remove is read as data from installed.mark beside this script; nothing in it is run.
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
mark=$here/installed.mark
if [ ! -f "$mark" ]; then
  echo "uninstall.sh: $mark is missing: $here holds no Folvane that install.sh installed" >&2
  exit 1
fi
value() {
  sed -n "s/^$1=//p" "$mark" | head -n 1
}
prefix=$(value prefix)
unit_name=$(value bookservice_unit)
unit_file=$(value bookservice_unit_file)
app=$prefix/lib/folvane
if [ -z "$prefix" ] || { [ "$app" != "$here" ] && [ ! "$app" -ef "$here" ]; }; then
  echo "uninstall.sh: $mark names the prefix \"$prefix\", which does not hold this script" >&2
  exit 1
fi

if [ -n "$unit_name" ]; then
  systemctl --user disable --now "$unit_name" > /dev/null 2>&1 || true
fi
if [ -n "$unit_file" ]; then
  rm -f -- "$unit_file"
  systemctl --user daemon-reload > /dev/null 2>&1 || true
fi
rm -rf -- "$app/lang" "$app/antools" "$app/bookservice" "$app/fvmtool.jar" "$app/folvane" "$app/build.lock" "$app/error.log" \
  "$app"/.install.*
rm -f -- "$prefix/share/applications/folvane.desktop" "$prefix/share/icons/hicolor/scalable/apps/folvane.svg" \
  "$prefix/share/mime/packages/folvane.xml"
update-mime-database "$prefix/share/mime" 2>/dev/null || true
if [ "$(readlink -- "$prefix/bin/folvane" || true)" = "$app/folvane" ]; then rm -f -- "$prefix/bin/folvane"; fi

# The program found them as it does: the XDG folders, the documents folder of user-dirs.dirs.
home=${HOME:-/}
config_home=${XDG_CONFIG_HOME:-}
case $config_home in /*) ;; *) config_home=$home/.config ;; esac
state_home=${XDG_STATE_HOME:-}
case $state_home in /*) ;; *) state_home=$home/.local/state ;; esac
data_home=${XDG_DATA_HOME:-}
case $data_home in /*) ;; *) data_home=$home/.local/share ;; esac
documents=
if [ -f "$config_home/user-dirs.dirs" ]; then
  documents=$(sed -n 's/^XDG_DOCUMENTS_DIR="\(.*\)"[[:space:]]*$/\1/p' "$config_home/user-dirs.dirs" | tail -n 1)
fi
case $documents in
  '$HOME'|'$HOME/'*) documents=$home${documents#'$HOME'} ;;
  /*) ;;
  *) documents=$home/Documents ;;
esac
state_link=$state_home/folvane/fvmtool.jar
if [ -L "$state_link" ] && [ "$(readlink -- "$state_link")" = "$app/fvmtool.jar" ]; then rm -f -- "$state_link"; fi
rm -f -- "$mark" "$app/uninstall.sh"

echo "Folvane is removed from $prefix."
echo "Your files stay where they are:"
echo "  settings and the keystore password: $config_home/folvane/config.ini"
echo "  projects and packages:              ${documents%/}/Folvane/"
echo "  logs:                               $state_home/folvane/"
echo "  the book service's store and keys:  $data_home/folvane-bookservice/"
if ! rmdir -- "$app" 2> /dev/null; then
  echo "  files of earlier versions:          $app"
fi
