#!/usr/bin/env bash
# Readies the framework tests: fetches their Maven artifacts (fetch.sh), lists each level's
# framework jar, compiles the tests against the runner, a recent framework and the app's classes,
# and tells Robolectric where the app's APK and manifest lie.
# Usage: setup.sh APP_DIR OUT_DIR   (APP_DIR as make-test-apk.sh made it; JAVAC names javac)
set -euo pipefail
app=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
javac=${JAVAC:-javac}

"$here/fetch.sh" "$out/maven"
framework_jar() {  # VERSION FRAMEWORK
  sed -n "s/^org.robolectric\\\\:android-all-instrumented\\\\:$2=//p" "$out/maven/$1/robolectric-deps.properties"
}
# Each level's framework jar, for the checks of the stubs and of the levels the app uses: those only
# read for resources count too, so that an API is known from the level that brought it.
grep -v '^#' "$here/levels.txt" | while read -r level version framework _; do
  echo "$level=$(framework_jar "$version" "$framework")"
done > "$out/frameworks.txt"

# The newest framework that the default Java reads is the one compiled against, without its
# java.* classes: they would hide the JDK's from javac.
read -r _ version framework _ < <(grep -v '^#' "$here/levels.txt" | awk '$4 <= 17' | tail -1)
if [ ! -f "$out/framework/$framework.stamp" ]; then
  rm -rf "$out/framework"
  mkdir -p "$out/framework"
  unzip -q "$(framework_jar "$version" "$framework")" -x 'java/*' 'javax/*' -d "$out/framework/classes"
  touch "$out/framework/$framework.stamp"
fi
rm -rf "$out/classes"
mkdir -p "$out/classes/com/android/tools"
"$javac" --release 17 -encoding UTF-8 -Xlint:all,-processing,-classfile,-path -Werror -d "$out/classes" \
  -classpath "$(cat "$out/maven/$version.classpath"):$out/framework/classes:$app/classes" \
  $(find "$here/src" -name '*.java')
cat > "$out/classes/com/android/tools/test_config.properties" <<PROPERTIES
android_merged_manifest=$app/template/AndroidManifest.xml
android_resource_apk=$app/reader.apk
android_custom_package=com.marrowfen.mobile.quirel.quirelsample
PROPERTIES
