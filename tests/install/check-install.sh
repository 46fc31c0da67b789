#!/usr/bin/env bash
# Installs the built program into temporary prefixes with a fresh home and checks what a user
# meets: a broken build is refused before anything is copied; the first start of the installed
# command moves the files an earlier version kept in ~/.local/lib/folvane into the XDG folders,
# says so once and loses nothing; the installed book service issues without the checkout; the menu
# entry starts the installed program; uninstalling says where the files stay and keeps them. Then a
# table of prefixes holding spaces, quotes, $( ), &, | and the like: each installs, starts from its
# menu entry and uninstalls, and no part of its name ever runs as a command.
# Usage: check-install.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work/home"
work=$(cd "$work" && pwd)
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY WAYLAND_DISPLAY
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
install_into() { FOLVANE_BUILD_DIR=${FOLVANE_BUILD_DIR:-$build} "$top/scripts/install.sh" --no-build --prefix "$1"; }

# The documents folder as the desktop names it, in the user's language.
mkdir -p "$HOME/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/文档"\n' > "$HOME/.config/user-dirs.dirs"
docs=$HOME/文档/Folvane
config=$HOME/.config/folvane/config.ini
state=$HOME/.local/state/folvane
earlier=$HOME/.local/lib/folvane

# The process running EXECUTABLE, if any (the menu entry's start is seen by what runs).
running() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    if [ "$(readlink "$exe" 2> /dev/null)" = "$1" ]; then basename "$(dirname "$exe")"; return 0; fi
  done
  return 1
}
# Starts the menu entry as the desktop does and ends what it started; fails unless EXECUTABLE ran.
start_from_menu() {
  local entry=$1 executable=$2 pid=
  QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8 gio launch "$entry" > "$work/launch.log" 2>&1 || fail "gio launch $entry: $(cat "$work/launch.log")"
  for _ in $(seq 100); do pid=$(running "$executable") && break; sleep 0.1; done
  [ -n "$pid" ] || fail "the menu entry $entry did not start $executable"
  echo "$pid"
}
# The Exec line as the Desktop Entry Specification reads it back: the string's escapes, then the quoting.
exec_words() {
  python3 - "$1" <<'PY'
import sys
line = next(l for l in open(sys.argv[1], encoding="utf-8") if l.startswith("Exec="))[5:].rstrip("\n")
text, i = "", 0
while i < len(line):
    if line[i] == "\\" and i + 1 < len(line):
        text += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(line[i + 1], "\\" + line[i + 1]); i += 2
    else:
        text += line[i]; i += 1
words, word, quoted, i = [], None, False, 0
while i < len(text):
    c = text[i]
    if quoted and c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
        word += text[i + 1]; i += 2; continue
    if c == '"':
        quoted = not quoted; word = word or ""
    elif c == " " and not quoted:
        if word is not None: words.append(word); word = None
    else:
        word = (word or "") + c
    i += 1
if word is not None: words.append(word)
print("\n".join(w.replace("%%", "%") for w in words))
PY
}

echo "a broken build is refused before anything is copied"
fake=$work/fake-build
mkdir -p "$fake/tools/bookservice" "$fake/tools/fvmtool"
ln -s "$build/tools/bookservice/folvane-bookservice" "$build/tools/bookservice/templaterenamer.jar" "$fake/tools/bookservice/"
ln -s "$build/tools/fvmtool/fvmpacker.jar" "$fake/tools/fvmtool/"
for broken in "antools/lib/packagesigner.jar:a 0-byte jar" "fvmtool.jar:another tool's jar"; do
  rm -rf "$fake/app"
  cp -rs "$build/app" "$fake/app"
  rm "$fake/app/${broken%%:*}"
  case ${broken#*:} in
    "a 0-byte jar") : > "$fake/app/${broken%%:*}" ;;
    *) cp "$build/app/antools/lib/dx.jar" "$fake/app/${broken%%:*}" ;;
  esac
  status=0
  FOLVANE_BUILD_DIR=$fake install_into "$work/refused" > "$work/refused.log" 2>&1 || status=$?
  [ "$status" != 0 ] || fail "${broken#*:} (${broken%%:*}) was installed"
  grep -q "${broken%%:*}" "$work/refused.log" || fail "the refusal does not name ${broken%%:*}: $(cat "$work/refused.log")"
  [ ! -e "$work/refused/bin" ] && [ ! -e "$work/refused/lib/folvane/folvane" ] || fail "${broken#*:}: something was installed"
done
for bad in "$work/new
line" "$work/tab	stop" "$work/$(printf 'latin\xe9')" "$work/percent%f"; do
  status=0
  install_into "$bad" > "$work/refused.log" 2>&1 || status=$?
  [ "$status" != 0 ] && [ ! -e "$bad" ] || fail "the prefix $(printf %q "$bad") was not refused before copying"
done

echo "install"
prefix="$work/main prefix"
app=$prefix/lib/folvane
install_into "$prefix" > "$work/install.log"
[ "$(readlink -f "$prefix/bin/folvane")" = "$app/folvane" ] || fail "bin/folvane does not lead to $app/folvane"
[ -s "$prefix/share/icons/hicolor/scalable/apps/folvane.svg" ] || fail "no icon"
desktop-file-validate "$prefix/share/applications/folvane.desktop" || fail "the menu entry is not valid"
grep -qx "MimeType=application/x-folvane-project;" "$prefix/share/applications/folvane.desktop" || fail "the entry opens no project files"
grep -qF '<glob pattern="*.fvp"/>' "$prefix/share/mime/packages/folvane.xml" || fail "no type for .fvp files"
[ "$(exec_words "$prefix/share/applications/folvane.desktop")" = "$(printf '%s\n%%f' "$prefix/bin/folvane")" ] || fail "Exec does not read back as the command"
for part in lang/folvanedesk_EN.html lang/strings_EN.lng fvmtool.jar antools/lib/android.jar uninstall.sh installed.mark \
            bookservice/folvane-bookservice bookservice/fvmpacker.jar bookservice/templaterenamer.jar \
            bookservice/reader-template/assemble-template.sh; do
  [ -e "$app/$part" ] || fail "$part was not installed"
done
grep -qx "prefix=$prefix" "$app/installed.mark" || fail "the mark does not name the prefix: $(cat "$app/installed.mark")"

echo "an earlier version's files in ~/.local/lib/folvane, issued by the installed book service alone"
# The installed template says when it is used, so a service reading the checkout's would show.
printf '\ntouch "%s"\n' "$work/installed-template-used" >> "$app/bookservice/reader-template/assemble-template.sh"
"$top/samples/make-sample.sh" "$work/inputs" > /dev/null
mkdir -p "$earlier"
ln -s "$app/antools" "$earlier/antools"
(cd / && "$top/samples/prepare-app-dir.sh" "$app/bookservice/folvane-bookservice" "$earlier" "$work/inputs") > /dev/null
rm "$earlier/antools"
[ -e "$work/installed-template-used" ] || fail "the installed book service did not use its own reader template"
# English words, and a UTF-8 locale that every Debian has for the tools' Chinese file names.
printf 'AppCharset=ENU\r\n' >> "$earlier/config.ini"
export LC_ALL=C.UTF-8
mkdir -p "$earlier/book"
printf 'an earlier package' > "$earlier/book/old.apk"
appid=$(sed -n 's/^appid=//Ip' "$work/inputs/sample.fvp" | tr -d '\r')
program=$(ls "$earlier/project/"*.fvm)

echo "the first start moves them, says so once, and builds from the new place"
"$prefix/bin/folvane" --build "$docs/project/$appid.fvp" > "$work/built.out" 2> "$work/built.err" \
  || fail "build: $(cat "$work/built.err")"
[ "$(cat "$work/built.out")" = "$docs/book/$appid.apk" ] || fail "package at $(cat "$work/built.out")"
grep -q "Folvane now keeps your files where Linux programs keep them" "$work/built.err" || fail "the move was not told: $(cat "$work/built.err")"
grep -q "$earlier" "$work/built.err" || fail "the move does not say where from"
[ "$(cat "$docs/book/old.apk")" = "an earlier package" ] && [ -s "$docs/project/$(basename "$program")" ] || fail "files were lost in the move"
grep -q "^keystore_password=" "$config" || fail "config.ini lost its password"
[ "$(stat -c %a "$config")" = 600 ] || fail "config.ini is readable by others"
[ ! -e "$earlier/config.ini" ] && [ ! -e "$earlier/project" ] && [ ! -e "$earlier/book" ] || fail "the earlier files are still there too"
[ "$(readlink "$state/fvmtool.jar")" = "$app/fvmtool.jar" ] || fail "the unpack tool does not write its log into $state"
[ ! -e "$app/config.ini" ] && [ ! -e "$app/project" ] && [ ! -e "$app/book" ] || fail "user files landed beside the program"
"$prefix/bin/folvane" --build "$docs/project/$appid.fvp" > /dev/null 2> "$work/rebuilt.err" || fail "second build: $(cat "$work/rebuilt.err")"
! grep -q "Folvane now keeps your files" "$work/rebuilt.err" || fail "the move was told twice"

echo "the menu entry starts the installed window"
window=$(start_from_menu "$prefix/share/applications/folvane.desktop" "$app/folvane")
sleep 5
kill -0 "$window" 2> /dev/null || fail "the installed window ended at once"
kill -TERM "$window"
for _ in $(seq 100); do kill -0 "$window" 2> /dev/null || break; sleep 0.1; done

echo "the installed book service answers where the window starts it"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd / && exec "$app/bookservice/folvane-bookservice" --port "$port" --open-signup) > "$work/service.log" 2>&1 &
service=$!
answer=
for _ in $(seq 100); do answer=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/bookinfo.jsp") && [ "$answer" != 000 ] && break; sleep 0.1; done
kill -TERM "$service"; wait "$service" || true
[ "$answer" = 200 ] || [ "$answer" = 302 ] || [ "$answer" = 303 ] || fail "the installed service answered $answer: $(cat "$work/service.log")"

echo "uninstall keeps the user's files and says where they are"
"$app/uninstall.sh" > "$work/uninstall.log"
[ ! -e "$prefix/bin/folvane" ] && [ ! -e "$app" ] || fail "the program is still there: $(ls -A "$app" 2> /dev/null)"
[ ! -e "$prefix/share/applications/folvane.desktop" ] || fail "the menu entry is still there"
[ ! -L "$state/fvmtool.jar" ] || fail "the unpack tool's link is still there"
for said in "$config" "$docs/" "$state/" "$HOME/.local/share/folvane-bookservice/"; do
  grep -qF "$said" "$work/uninstall.log" || fail "uninstall does not say $said stays: $(cat "$work/uninstall.log")"
done
[ -e "$docs/project/$appid.fvp" ] && [ -e "$docs/book/$appid.apk" ] && [ -e "$config" ] || fail "uninstall removed the user's files"

install_into "$prefix" > "$work/reinstall.log"
"$prefix/bin/folvane" --build "$docs/project/$appid.fvp" > /dev/null 2> "$work/rebuilt.err" || fail "build after reinstall: $(cat "$work/rebuilt.err")"
"$app/uninstall.sh" > /dev/null
[ ! -e "$build/app/project" ] && [ ! -e "$build/app/config.ini" ] || fail "user files landed in the build tree"

echo "prefixes of every kind"
cases=(
  "with space"
  'double"quote'
  "single'quote"
  'dollar$(touch "$HOME/ran-dollar")'
  'back`touch "$HOME/ran-backtick"`tick'
  'amp&touch ran-amp&'
  'pipe|touch ran-pipe|'
  'semi;touch ran-semi;'
  'hash#x?y'
  'back\slash'
  ' leading space'
)
mkdir -p "$work/cases" "$work/fake-bin"
# A user systemd that answers and keeps a log: each prefix gets its unit, checked by systemd's own reader.
printf '#!/bin/sh\necho "$*" >> "%s"\n' "$work/systemctl.log" > "$work/fake-bin/systemctl"
chmod 755 "$work/fake-bin/systemctl"
unit=$HOME/.local/share/systemd/user/folvane-bookservice.service
for name in "${cases[@]}"; do
  prefix="$work/cases/$name"
  app=$prefix/lib/folvane
  PATH=$work/fake-bin:$PATH install_into "$prefix" > "$work/case.log" 2>&1 || fail "install into [$name]: $(cat "$work/case.log")"
  if grep -qx "bookservice_unit=folvane-bookservice.service" "$app/installed.mark"; then
    systemd-analyze verify --man=no "$unit" > "$work/unit.log" 2>&1 || fail "[$name]: the unit does not read back: $(cat "$work/unit.log")"
    grep -qx "ExecStart=.* --port 47380 --open-signup" "$unit" || fail "[$name]: the unit does not serve the pages' address: $(cat "$unit")"
  else
    case $name in *[\"\'\\]*) ;; *) fail "[$name]: no systemd unit: $(cat "$work/case.log")" ;; esac
  fi
  desktop-file-validate "$prefix/share/applications/folvane.desktop" || fail "[$name]: the menu entry is not valid"
  [ "$(exec_words "$prefix/share/applications/folvane.desktop")" = "$(printf '%s\n%%f' "$prefix/bin/folvane")" ] || fail "[$name]: Exec reads back otherwise"
  status=0
  LC_ALL= LANG=en_US.UTF-8 "$prefix/bin/folvane" --build "$work/none.fvp" 2> "$work/case.err" || status=$?
  [ "$status" = 1 ] && grep -q "The project file cannot be read" "$work/case.err" || fail "[$name]: the command did not run: $(cat "$work/case.err")"
  window=$(start_from_menu "$prefix/share/applications/folvane.desktop" "$app/folvane")
  kill -KILL "$window"
  : > "$work/systemctl.log"
  PATH=$work/fake-bin:$PATH "$app/uninstall.sh" > "$work/case.log" 2>&1 || fail "uninstall of [$name]: $(cat "$work/case.log")"
  [ ! -e "$unit" ] || fail "[$name]: uninstall left the unit"
  [ ! -e "$app" ] && [ ! -e "$prefix/bin/folvane" ] && [ ! -e "$prefix/share/applications/folvane.desktop" ] \
    || fail "[$name]: uninstall left the program"
done
# What a prefix would have made had it run: files in the home folder or the working folder.
ran=$(find "$HOME" "$work" -maxdepth 1 -name 'ran-*')
[ -z "$ran" ] || fail "a prefix ran as a command: $ran"
echo "install, refusals, the move, the book service, the menu, uninstall and every prefix pass"
