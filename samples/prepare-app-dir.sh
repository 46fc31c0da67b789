#!/usr/bin/env bash
# Readies an application folder for a build of the sample project without the book service's
# pages: issues the program file with folvane-bookservice --issue, saves the project with its
# program-file reference as APP_DIR/project/<appid>.fvp, and puts keystore_password (and java_home
# when config.ini has none) into APP_DIR/config.ini. Open that project in Folvane and build.
# Usage: prepare-app-dir.sh BOOKSERVICE APP_DIR SAMPLE_DIR   (SAMPLE_DIR as made by make-sample.sh)
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 BOOKSERVICE APP_DIR SAMPLE_DIR" >&2
  exit 2
fi
service=$1
app=$(cd "$2" && pwd)
sample=$(cd "$3" && pwd)
project=$sample/sample.fvp

value() {
  { grep -m1 -i "^$1=" "$project" || true; } | cut -d= -f2- | tr -d '\r'
}

appid=$(value appid)
fields=()
for n in 1 2 3 4 5 6 7 8 9 10; do
  for key in bookname author pubdate; do
    text=$(value "$key$n")
    [ -z "$text" ] || fields+=(--field "$key$n=$text")
  done
done
issued=$("$service" --data "$sample/service" --app-dir "$app" --issue "$appid" --app-name "$(value appname)" \
  "${fields[@]}" --out "$app/project")
sn=$(sed -n 's/^sn=//p' <<< "$issued")
password=$(sed -n 's/^keystore_password=//p' <<< "$issued")

{ cat "$project"; printf 'sn=%s\r\n' "$sn"; } > "$app/project/$appid.fvp"

config=$app/config.ini
touch "$config"
chmod 600 "$config"
sed -i '/^keystore_password=/Id' "$config"
printf 'keystore_password=%s\r\n' "$password" >> "$config"
if ! grep -qi '^java_home=.' "$config"; then
  printf 'java_home=%s\r\n' "$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")" >> "$config"
fi
echo "project: $app/project/$appid.fvp (sn=$sn)"
echo "config:  $config (keystore_password and java_home set)"
