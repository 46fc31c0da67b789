#!/usr/bin/env bash
# Builds a project's APK with the real tools and the same command lines as the desktop program's
# build, without its window: unpack (U1, U2 per book, U3), version code, icons, background and
# cover, then aapt (A), dx (D), ApkBuilderMain (P), jarsigner (S) and zipalign (Z).
# Usage: build-project-apk.sh APP_DIR PROJECT_FILE PROGRAM_FILE OUT_DIR
#   APP_DIR       the application folder with fvmtool.jar and antools/
#   PROJECT_FILE  a project file (.fvp) naming the books and images
#   PROGRAM_FILE  the program file the book service issued for the project's appid
# The keystore password comes from FOLVANE_KEYSTORE_PASSWORD. JAVA and JARSIGNER name the JDK
# tools (default: on PATH). KEEP_CLASSES=DIR keeps a copy of the staging bin/ folder as it goes
# to dx (classes, books, images and package config). Leaves OUT_DIR/<appid>.apk and prints each
# step's time.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 APP_DIR PROJECT_FILE PROGRAM_FILE OUT_DIR" >&2
  exit 2
fi
app=$1
project=$2
program=$3
java=${JAVA:-java}
jarsigner=${JARSIGNER:-jarsigner}
T=$app/antools
: "${FOLVANE_KEYSTORE_PASSWORD:?the keystore password must be in FOLVANE_KEYSTORE_PASSWORD}"

value() {
  { grep -m1 -i "^$1=" "$project" || true; } | cut -d= -f2- | tr -d '\r'
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
run() {  # run NAME COMMAND...: times the command and leaves its exit code in $status
  local name=$1 start=${EPOCHREALTIME/./}
  shift
  set +e
  "$@" > "$work/$name.log" 2>&1
  status=$?
  set -e
  printf '%-5s %6d ms\n' "$name" $(( (${EPOCHREALTIME/./} - start) / 1000 ))
}
unpacked() {  # the unpack tool exits with 1 on success
  [ "$status" -eq 1 ] || fail "$1: $(cat "$app/error.log" 2>/dev/null)"
}
made() {
  [ -s "$1" ] || fail "$2 left no $1: $(cat "$work/$2.log")"
}
set_config() {  # replaces or appends KEY=VALUE in the package config, as the desktop program does
  touch "$K/config.ini"
  sed -i "/^$1=/Id" "$K/config.ini"
  printf '%s=%s\r\n' "$1" "$2" >> "$K/config.ini"
}
place_image() {  # place_image PROJECT_KEY NAME CONFIG_KEY
  local image
  image=$(value "$1")
  [ -n "$image" ] || return 0
  cp "$image" "$K/$2.${image##*.}"
  set_config "$3" "$2.${image##*.}"
}
chosen() {
  [ "$(value "$1")" = True ] && echo "$2" || echo "$3"
}

appid=$(value appid)
encoding=UTF-8
if [ "$(value lang_cn)" = True ]; then encoding=GBK; elif [ "$(value lang_tw)" = True ]; then encoding=BIG5; fi
key=$(head -c 32 "$program" | tr -d ' \0')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
G=$work/mffvmtool
K=$G/bin/com/marrowfen/mobile/quirel/$appid
mkdir -p "$4"
B=$(cd "$4" && pwd)/$appid
rm -f "$B.apk" "${B}_signed.apk" "${B}_unsigned.apk"

unzipper=("$java" -classpath "$app/fvmtool.jar" com.marrowfen.tool.Unzipper)
run U1 "${unzipper[@]}" -UZ1 "$program" "$G" UTF-8 Chapter.class
unpacked U1
for n in 1 2 3 4 5 6 7 8 9 10; do
  book=$(value "book$n")
  [ -n "$book" ] || break
  run "U2.$n" "${unzipper[@]}" -UZ "$book" "$K/book$n" "$encoding"
  unpacked "U2.$n"
done
run U3 "${unzipper[@]}" -UZ "$program" "$G" UTF-8 "$appid/$key" "$encoding" "$(value appname)"
unpacked U3

version=$(value versioncode)
sed -i "0,/android:versionCode=\"[^\"]*\"/s//android:versionCode=\"$(( ${version:-0} + 1 ))\"/" "$G/AndroidManifest.xml"
rm -f "$G/res.zip"
if [ -n "$(value bookicon_h)" ] && [ -n "$(value bookicon_m)" ] && [ -n "$(value bookicon_l)" ]; then
  for density in h:hdpi m:mdpi l:ldpi; do
    icon=$(value "bookicon_${density%:*}")
    rm -f "$G/res/drawable-${density#*:}/tomelet.png"
    cp "$icon" "$G/res/drawable-${density#*:}/tomelet.${icon##*.}"
  done
fi
if [ -n "$(value bookbg)" ]; then
  place_image bookbg bg_custom bg_custom
  set_config bg_repeat "$(chosen repeat_yes yes no)"
  set_config bg_color "$(chosen color_white white black)"
fi
place_image bookcover cover cover

run A "$T/aapt" package -f -S "$G/res" -I "$T/lib/android.jar" -M "$G/AndroidManifest.xml" -F "$G/resources.ap_"
made "$G/resources.ap_" A
rm -rf "$G/AndroidManifest.xml" "$G/res" "$G/bin/Chapter.class" "$G/bin/com.zip" "$K/demo"
mv "$G/bin/BookInfo.class" "$K/BookInfo.class"
if [ -n "${KEEP_CLASSES:-}" ]; then
  rm -rf "$KEEP_CLASSES"
  cp -r "$G/bin" "$KEEP_CLASSES"
fi

run D "$java" -jar "$T/lib/dx.jar" --dex "--output=$G/classes.dex" "$G/bin"
made "$G/classes.dex" D
run P "$java" -classpath "$T/lib/sdklib.jar" com.android.sdklib.build.ApkBuilderMain "${B}_unsigned.apk" -u \
  -z "$G/resources.ap_" -f "$G/classes.dex" -rf "$G/bin"
made "${B}_unsigned.apk" P
run S "$jarsigner" -digestalg SHA-256 -sigalg SHA256withRSA -keystore "$G/mffvm.keystore" \
  -storepass:env FOLVANE_KEYSTORE_PASSWORD -keypass:env FOLVANE_KEYSTORE_PASSWORD \
  -signedjar "${B}_signed.apk" "${B}_unsigned.apk" jggyn6194
made "${B}_signed.apk" S
rm -f "${B}_unsigned.apk"
run Z "$T/zipalign" -f 4 "${B}_signed.apk" "$B.apk"
made "$B.apk" Z
rm -f "${B}_signed.apk"
echo "built $B.apk"
