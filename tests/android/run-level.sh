#!/usr/bin/env bash
# Runs test classes of the reader on the framework of one Android level (a line of levels.txt),
# in one JVM, with the Java that level needs.
# Usage: run-level.sh LEVEL APP_DIR SETUP_DIR CLASS...   (JAVA names the default java)
# Exits 77 (skipped) when no Java new enough for the level is installed.
set -euo pipefail
level=$1
app=$2
setup=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
read -r _ version _ least_java _ < <(grep "^$level " "$here/levels.txt")

java=${JAVA:-java}
feature() {
  "$1" -XshowSettings:properties -version 2>&1 | sed -n 's/^ *java.specification.version = //p'
}
if [ "$(feature "$java")" -lt "$least_java" ]; then
  java=
  for candidate in /usr/lib/jvm/*/bin/java; do
    if [ -x "$candidate" ] && [ "$(feature "$candidate")" -ge "$least_java" ]; then
      java=$candidate
      break
    fi
  done
  if [ -z "$java" ]; then
    echo "level $level needs Java $least_java or newer, and none is installed: skipped"
    exit 77
  fi
fi

# Robolectric takes the level and the device from robolectric.properties at the class path's root.
config=$setup/level-$level
mkdir -p "$config"
cat > "$config/robolectric.properties" <<PROPERTIES
sdk=$level
qualifiers=zh-rCN-w360dp-h640dp-hdpi
PROPERTIES
# The runner refers to framework classes outside its sandbox too: the compile-time framework serves.
# From level 26 on, text is measured and drawn by the framework's native graphics, as on a phone;
# below it Robolectric's stand-in measures text, so pages are cut by characters only.
graphics=
if [ "$level" -ge 26 ]; then
  graphics=-Drobolectric.graphicsMode=NATIVE
fi
# READER_PICTURES_UPDATE=true makes the picture test write the kept pictures instead of comparing;
# native graphics writes them through a file descriptor that java.io keeps private.
exec "$java" -Xmx1g $graphics --add-opens=java.base/java.io=ALL-UNNAMED -Dreader.apk="$app/reader.apk" -Dreader.pictures="$here/pictures" \
  -Dreader.pictures.update="${READER_PICTURES_UPDATE:-false}" -Dfile.encoding=UTF-8 \
  -classpath "$config:$setup/classes:$app/classes:$setup/maven/$version:$(cat "$setup/maven/$version.classpath"):$setup/framework/classes" \
  com.marrowfen.mobile.quirel.androidtests.LevelRun "$@"
