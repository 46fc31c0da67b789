#!/usr/bin/env bash
# Installs Folvane for the current user like a desktop program (builds it first unless --no-build):
#   PREFIX/lib/folvane/                the program, lang/, fvmtool.jar, antools/ and installed.mark,
#                                      which tells the program to keep its user's files where Linux
#                                      programs keep them (settings in ~/.config/folvane, projects and
#                                      packages in ~/Documents/Folvane, logs in ~/.local/state/folvane)
#   PREFIX/lib/folvane/bookservice/    the reference book service, complete without the checkout
#   PREFIX/bin/folvane                 the command
#   PREFIX/share/applications/folvane.desktop and the icon, so the desktop's menu lists it
#   a systemd user unit folvane-bookservice.service, where a user systemd runs
#   PREFIX/lib/folvane/uninstall.sh    removes all that again and keeps the user's files
# PREFIX defaults to ~/.local (whose bin/ Debian's login shells put on the PATH). Installing again
# replaces the program. Every jar is checked and every file compared with the build's before the
# install says it is done; a prefix that cannot be installed into is refused before anything is copied.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
prefix=$HOME/.local
run_build=1
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) [ $# -ge 2 ] || { echo "install.sh: --prefix needs a folder" >&2; exit 2; }; prefix=$2; shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    --no-build) run_build=0; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; echo "usage: $0 [--prefix PREFIX] [--no-build]"; exit 0 ;;
    *) echo "install.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
fail() { echo "install.sh: $*" >&2; exit 1; }

# Every other path works: the menu entry, the unit and the uninstaller quote it as data. A control
# character (a line break, say) cannot stand in a menu entry, nor can bytes that are not UTF-8.
[ -n "$prefix" ] || fail "the prefix is empty"
if LC_ALL=C grep -q '[[:cntrl:]]' <<< "$prefix" || [ "$(printf '%s' "$prefix" | wc -l)" != 0 ]; then
  fail "the prefix holds a control character (a line break or a tab), which a menu entry cannot hold: choose another folder"
fi
if ! printf '%s' "$prefix" | iconv -f UTF-8 -t UTF-8 > /dev/null 2>&1; then
  fail "the prefix is not UTF-8 text, which a menu entry needs: choose another folder"
fi
# The entry writes "%" as "%%", as the menu entry format asks, but GLib's menus look for the program
# under the name still escaped and hide the entry.
case $prefix in *%*) fail "the prefix holds a \"%\", which keeps the desktop's menu from starting Folvane: choose another folder" ;; esac
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac

if [ "$run_build" = 1 ]; then
  "$top/scripts/build.sh" >/dev/null
fi
service_build=$build/tools/bookservice
# What is installed: NAME=SOURCE, NAME relative to the application folder.
parts=(
  "folvane=$build/app/folvane"
  "lang=$build/app/lang"
  "fvmtool.jar=$build/app/fvmtool.jar"
  "antools=$build/app/antools"
  "bookservice/folvane-bookservice=$service_build/folvane-bookservice"
  "bookservice/templaterenamer.jar=$service_build/templaterenamer.jar"
  "bookservice/fvmpacker.jar=$build/tools/fvmtool/fvmpacker.jar"
  "bookservice/reader-template=$top/tools/reader-template"
)
for part in "${parts[@]}"; do
  [ -e "${part#*=}" ] || fail "${part#*=} is missing: build first (scripts/build.sh)"
done

# jar MAIN-CLASS: the jar opens as a ZIP whose entries all read back, and names that main class
# (a library, MAIN-CLASS "-", need only open).
check_jars() {
  python3 - "$@" <<'PY'
import sys, zipfile
problems = []
for jar, main in zip(sys.argv[1::2], sys.argv[2::2]):
    try:
        with zipfile.ZipFile(jar) as archive:
            broken = archive.testzip()
            if broken:
                problems.append(f"{jar}: the entry {broken} does not read back")
                continue
            if main == "-":
                continue
            manifest = archive.read("META-INF/MANIFEST.MF").decode("utf-8").replace("\r\n", "\n").replace("\n ", "")
            named = [line.split(":", 1)[1].strip() for line in manifest.split("\n") if line.startswith("Main-Class:")]
            if named != [main]:
                problems.append(f"{jar}: its Main-Class is {named[0] if named else 'missing'}, not {main}")
    except (OSError, KeyError, zipfile.BadZipFile) as error:
        problems.append(f"{jar}: not a usable jar ({error})")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}
# Every jar of the installed parts below FOLDER (links followed), with the main class it must name.
jars_of() {
  local folder=$1 name
  while IFS= read -r -d '' name; do
    printf '%s\0' "$folder/$name"
    case $name in
      fvmtool.jar) printf '%s\0' com.marrowfen.tool.Unzipper ;;
      antools/lib/dx.jar) printf '%s\0' com.marrowfen.dx.Main ;;
      antools/lib/sdklib.jar) printf '%s\0' com.android.sdklib.build.ApkBuilderMain ;;
      antools/lib/packagesigner.jar) printf '%s\0' com.marrowfen.packagesigner.PackageSigner ;;
      antools/lib/packageverifier.jar) printf '%s\0' com.marrowfen.packageverifier.PackageVerifier ;;
      antools/lib/toolhost.jar) printf '%s\0' com.marrowfen.tool.host.ToolHost ;;
      bookservice/templaterenamer.jar) printf '%s\0' com.marrowfen.bookservice.TemplateRenamer ;;
      bookservice/fvmpacker.jar) printf '%s\0' com.marrowfen.tool.Packer ;;
      *) printf '%s\0' - ;;
    esac
  done < <(cd "$folder" && find -L fvmtool.jar antools bookservice -name '*.jar' -type f -print0 | sort -z)
}
# The checksum of every file of the installed parts below FOLDER, links followed.
sums_of() {
  (cd "$1" && find -L folvane lang fvmtool.jar antools bookservice -type f -print0 | sort -z | xargs -0 sha256sum --)
}

# The new copy is assembled and checked beside the old one, then takes its place part by part.
mkdir -p -- "$prefix"
prefix=$(cd -- "$prefix" && pwd)
app=$prefix/lib/folvane
mkdir -p "$app"
stage=$(mktemp -d "$app/.install.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/new/bookservice"
for part in "${parts[@]}"; do
  cp -a "${part#*=}" "$stage/new/${part%%=*}"
done
mapfile -d '' jar_table < <(jars_of "$stage/new")
check_jars "${jar_table[@]}" || fail "a jar of the build is broken: build again (scripts/build.sh)"
mkdir -p "$stage/build"
for part in "${parts[@]}"; do
  mkdir -p "$stage/build/$(dirname "${part%%=*}")"
  ln -s "${part#*=}" "$stage/build/${part%%=*}"
done
# Read again after the copy: a build that changed while it was copied shows here.
sums_of "$stage/build" > "$stage/build.sums"
sums_of "$stage/new" > "$stage/new.sums"
cmp -s "$stage/build.sums" "$stage/new.sums" || fail "the copy differs from the build (did a build run meanwhile?): install again"

mkdir -p "$stage/old"
for part in folvane lang fvmtool.jar antools bookservice; do
  if [ -e "$app/$part" ] || [ -L "$app/$part" ]; then mv "$app/$part" "$stage/old/$part"; fi
  mv "$stage/new/$part" "$app/$part"
done
cp "$top/scripts/uninstall.sh" "$stage/uninstall.sh"
chmod 755 "$stage/uninstall.sh"
mv -f "$stage/uninstall.sh" "$app/uninstall.sh"

# The installed copy, checked as it now stands: every jar, and every file against the build's.
mapfile -d '' jar_table < <(jars_of "$app")
check_jars "${jar_table[@]}" || fail "an installed jar is broken: install again"
sums_of "$app" > "$stage/installed.sums"
cmp -s "$stage/new.sums" "$stage/installed.sums" || fail "the installed files differ from the build's: install again"
[ "$(sha256sum < "$app/folvane")" = "$(sha256sum < "$build/app/folvane")" ] \
  || fail "the installed program differs from the build's (did a build run meanwhile?): install again"

# The menu entry, the command and the systemd unit name the folder as data, quoted as each reader
# reads it back.
service_port=$(sed -n 's%.*link:http://\(127\.0\.0\.1\|localhost\):\([0-9]*\)/.*%\2%p' "$app/lang/folvanedesk_EN.html" | head -n 1)
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/icons/hicolor/scalable/apps"
python3 "$top/desktop/write-entry.py" "$top/desktop/folvane.desktop.in" "$prefix/bin/folvane" \
  "$prefix/share/applications/.folvane.desktop.new"
mv -f "$prefix/share/applications/.folvane.desktop.new" "$prefix/share/applications/folvane.desktop"
ln -sfn "$app/folvane" "$prefix/bin/folvane"
cp "$top/desktop/folvane.svg" "$prefix/share/icons/hicolor/scalable/apps/folvane.svg"
# Project files (.fvp) open Folvane from the file manager.
mkdir -p "$prefix/share/mime/packages"
cp "$top/desktop/folvane-mime.xml" "$prefix/share/mime/packages/folvane.xml"

unit_name=
unit_file=
if [ -n "$service_port" ] && systemctl --user show-environment > /dev/null 2>&1; then
  unit_name=folvane-bookservice.service
  unit_file=${XDG_DATA_HOME:-$HOME/.local/share}/systemd/user/$unit_name
  mkdir -p "$(dirname "$unit_file")"
  status=0
  python3 "$top/desktop/write-entry.py" --systemd-unit "$app/bookservice/folvane-bookservice" "$service_port" \
    "$unit_file.new" || status=$?
  if [ "$status" = 0 ]; then
    mv -f "$unit_file.new" "$unit_file"
    systemctl --user daemon-reload
    if ! systemctl --user enable --now "$unit_name" > /dev/null 2>&1; then
      echo "install.sh: systemctl --user could not start $unit_name; Folvane starts the book service itself when it needs it" >&2
    fi
  elif [ "$status" = 3 ]; then
    echo "install.sh: systemd cannot run a program under a folder name with a quote or a backslash; Folvane starts the book service itself when it needs it" >&2
    unit_name= unit_file=
  else
    exit "$status"
  fi
fi
# The mark says, as data, what this install made: the program reads it, and so does uninstall.sh.
printf 'prefix=%s\nbookservice_unit=%s\nbookservice_unit_file=%s\n' "$prefix" "$unit_name" "$unit_file" > "$stage/installed.mark"
mv -f "$stage/installed.mark" "$app/installed.mark"

# The menus notice the new entry sooner when their caches are refreshed; both tools are optional.
update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
update-mime-database "$prefix/share/mime" 2>/dev/null || true
gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" 2>/dev/null || true

echo "Folvane is installed in $app"
echo "Start it from the desktop's menu or with: $prefix/bin/folvane"
if [ -n "$unit_name" ]; then
  echo "The book service runs as the systemd user unit $unit_name (systemctl --user status $unit_name)"
else
  echo "The book service starts with Folvane when Folvane needs it: $app/bookservice/folvane-bookservice"
fi
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "($prefix/bin is not on your PATH yet: log in again, or add it to PATH)" ;;
esac
echo "Remove it again with: $app/uninstall.sh (your projects and packages stay)"
