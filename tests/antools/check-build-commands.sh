#!/usr/bin/env bash
# Runs the book build's resource (A), classes (D) and package (P) commands exactly as the build
# does, from antools/, on a small app folder, then checks the results with aapt and dexdump;
# the unsigned package is also aligned with antools/zipalign as the last build step does.
# DX_CHECKER names the dex register checker jar, which must find no fault in classes.dex.
# Usage: check-build-commands.sh ANTOOLS_DIR FIXTURE_DIR WORK_DIR
set -euo pipefail
T=$1
fixture=$2
G=$3/staging
B=$3/book/com.marrowfen.mobile.quirel.sample
java=${JAVA:-java}
javac=${JAVAC:-javac}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$3"
mkdir -p "$G/bin" "$3/book" "$3/gen"
cp -r "$fixture/res" "$fixture/AndroidManifest.xml" "$G/"
# The template arrives with compiled classes; make them the way its author would.
"$T/aapt" package -f -m -J "$3/gen" -S "$G/res" -I "$T/lib/android.jar" -M "$G/AndroidManifest.xml"
mapfile -t sources < <(find "$fixture/src" "$3/gen" -name '*.java')
"$javac" --release 8 -nowarn -encoding UTF-8 -classpath "$T/lib/android.jar" -d "$G/bin" "${sources[@]}"
echo "book text" > "$G/bin/book.txt"

echo "A: aapt package"
"$T/aapt" package -f -S "$G/res" -I "$T/lib/android.jar" -M "$G/AndroidManifest.xml" -F "$G/resources.ap_"
[ -s "$G/resources.ap_" ] || fail "aapt left no resources.ap_"

echo "D: dx"
"$java" -jar "$T/lib/dx.jar" --dex "--output=$G/classes.dex" "$G/bin"
[ -s "$G/classes.dex" ] || fail "dx left no classes.dex"
dexdump -c "$G/classes.dex" > /dev/null || fail "dexdump rejects classes.dex"
dexdump "$G/classes.dex" > "$3/classes.txt" || fail "dexdump cannot list classes.dex"
"$java" -jar "${DX_CHECKER:?DX_CHECKER must name the register checker jar}" "$G/classes.dex" \
  || fail "classes.dex breaks the verifier's register rules"
grep -q "Lcom/marrowfen/mobile/quirel/sample/MainActivity;" "$3/classes.txt" || fail "classes.dex lacks MainActivity"

echo "P: ApkBuilderMain"
"$java" -classpath "$T/lib/sdklib.jar" com.android.sdklib.build.ApkBuilderMain "${B}_unsigned.apk" -u \
  -z "$G/resources.ap_" -f "$G/classes.dex" -rf "$G/bin"
[ -s "${B}_unsigned.apk" ] || fail "ApkBuilderMain left no unsigned package"

badging=$("$T/aapt" dump badging "${B}_unsigned.apk") || fail "aapt cannot read the unsigned package"
grep -q "package: name='com.marrowfen.mobile.quirel.sample' versionCode='3'" <<< "$badging" \
  || fail "badging lacks the package line: $badging"
grep -q "application-label:'Sample Reader'" <<< "$badging" || fail "badging lacks the label: $badging"
grep -q "launchable-activity: name='com.marrowfen.mobile.quirel.sample.MainActivity'" <<< "$badging" \
  || fail "badging lacks the launchable activity: $badging"
entries=$("$T/aapt" list "${B}_unsigned.apk")
for entry in classes.dex resources.arsc AndroidManifest.xml res/drawable/icon.png book.txt; do
  grep -qx "$entry" <<< "$entries" || fail "the package lacks $entry"
done
if grep -q '\.class$' <<< "$entries"; then
  fail "the package holds class files"
fi

echo "Z: zipalign"
cp "${B}_unsigned.apk" "${B}_signed.apk"
"$T/zipalign" -f 4 "${B}_signed.apk" "$B.apk"
"$T/zipalign" -c 4 "$B.apk" || fail "the aligned package is not aligned"
echo "PASS"
