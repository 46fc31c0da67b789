#!/usr/bin/env bash
# The sample project end to end through the real main window: the sample books and images, a
# program file issued by folvane-bookservice --issue, the build started from the main page's build
# link with the real tools, and then checks of the signed, aligned APK and of what the reader app's
# book code reads from it on the JVM (its classes taken back from the package's classes.dex).
# Usage: check-sample-apk.sh BOOKSERVICE SAMPLE_BUILD APP_DIR WORK_DIR   (JAVA and JAVAC name the JDK tools)
set -euo pipefail
source "$(dirname "$0")/apk-check-arguments.sh"
jdk_bin=$(dirname "$(readlink -f "$(command -v "$javac")")")
JARSIGNER=$jdk_bin/jarsigner

rm -rf "$work"
# A cache of its own: a conversion kept by another test would spare this build its dex step.
export XDG_CACHE_HOME=$work/cache
mkdir -p "$work/app/project"
for part in lang fvmtool.jar antools; do ln -s "$app/$part" "$work/app/$part"; done
"$samples/make-sample.sh" "$work/sample"
project=$work/sample/sample.fvp
appname=$(grep '^appname=' "$project" | cut -d= -f2- | tr -d '\r')
# Quotes and a backslash must reach the generated book list intact.
sed -i 's/^author2=.*/author2=林海 "Lin" \\ 2\r/' "$project"

echo "issue: folvane-bookservice --issue, project and config.ini readied"
"$samples/prepare-app-dir.sh" "$service" "$work/app" "$work/sample"
sn=$(sed -n 's/^sn=//p' "$work/app/project/quirelsample.fvp" | tr -d '\r')
[[ $sn == quirelsample/quirelsample_* ]] || fail "unexpected sn $sn"
[ -f "$work/app/project/${sn#*/}.fvm" ] || fail "no program file for $sn"

echo "build: the main page's build link in the real program"
apk=$(FOLVANE_STEP_TIMES="$work/hosted-steps.log" "$sample_build" "$work/app" "$work/app/project/quirelsample.fvp")
[ "$apk" = "$work/app/book/quirelsample.apk" ] || fail "unexpected package $apk"
[ "$(grep -c " hosted$" "$work/hosted-steps.log")" = 9 ] || fail "not every Java step ran in the tool host: $(cat "$work/hosted-steps.log")"
grep -q '^versioncode=1' "$work/app/project/quirelsample.fvp" || fail "the version code was not saved"

echo "check: badging, entries, classes, signature, alignment"
badging=$("$T/aapt" dump badging "$apk")
for line in "package: name='com.marrowfen.mobile.quirel.quirelsample' versionCode='1'" "sdkVersion:'19'" \
    "targetSdkVersion:'36'" "application-label:'$appname'" \
    "launchable-activity: name='com.marrowfen.mobile.quirel.quirelsample.ReaderActivity'"; do
  grep -qF "$line" <<< "$badging" || fail "badging lacks $line: $badging"
done
entries=$("$T/aapt" list "$apk")
package=com/marrowfen/mobile/quirel/quirelsample
for entry in classes.dex resources.arsc res/drawable-hdpi-v4/tomelet.png "$package/config.ini" "$package/bg_custom.png" \
    "$package/cover.png" "$package/book1/01 山居.txt" "$package/book2/OEBPS/content.opf"; do
  grep -qxF "$entry" <<< "$entries" || fail "the package lacks $entry"
done
grep -q "/demo/" <<< "$entries" && fail "the template's demo folder reached the package"
dexdump "$(unzip -o -q "$apk" classes.dex -d "$work" && echo "$work/classes.dex")" > "$work/classes.txt"
for class in ReaderActivity BookInfo Shelf EpubBook TextBook TextFile MarkupConverter Pager PageView; do
  # The reader's engine lies in packages below the app's own (book/, typeset/, ...), renamed with it.
  grep -qE "Lcom/marrowfen/mobile/quirel/quirelsample/([a-z]+/)?$class;" "$work/classes.txt" || fail "classes.dex lacks $class"
done
"$JARSIGNER" -verify "$apk" | grep -q "jar verified" || fail "the signature does not verify"
"$T/zipalign" -c -p 4 "$apk" || fail "the package is not aligned"

echo "check: what a current phone and store expect"
verified=$("$JAVA" -jar "$T/lib/apksigner.jar" verify -v --min-sdk-version 19 "$apk") || fail "apksigner rejects the package: $verified"
for scheme in "v1 scheme (JAR signing): true" "v2 scheme (APK Signature Scheme v2): true"     "v3 scheme (APK Signature Scheme v3): true"; do
  grep -qF "Verified using $scheme" <<< "$verified" || fail "not $scheme: $verified"
done
for density in 120 160 240 320 480 640; do
  grep -q "^application-icon-$density:" <<< "$badging" || fail "no launcher icon for density $density: $badging"
done
for icon in res/drawable-xxxhdpi-v4/tomelet.png res/drawable-xxxhdpi-v4/tomelet_foreground.png     res/drawable-anydpi-v26/tomelet.xml; do
  grep -qxF "$icon" <<< "$entries" || fail "the package lacks $icon"
done
# The sample's one 512-pixel icon is drawn for every density, and into the adaptive icon's safe zone.
for size in ldpi:36 mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  [ "$(unzip -p "$apk" "res/drawable-${size%:*}-v4/tomelet.png" | identify -format %w -)" = "${size#*:}" ] \
    || fail "the ${size%:*} launcher icon is not ${size#*:} pixels wide"
done
unzip -p "$apk" res/drawable-xxxhdpi-v4/tomelet_foreground.png > "$work/foreground.png"
[ "$(identify -format %@ "$work/foreground.png")" = "264x264+84+84" ] \
  || fail "the foreground does not fill the 66 dp safe zone: $(identify -format %@ "$work/foreground.png")"
# The themed icon is the subject's silhouette, not the square it stands on.
unzip -p "$apk" res/drawable-xxxhdpi-v4/tomelet_monochrome.png > "$work/monochrome.png"
[ "$(convert "$work/monochrome.png" -format '%[fx:round(p{90,90}.a*100)] %[fx:round(p{216,216}.a*100)]' info:)" = "0 100" ] \
  || fail "the monochrome layer is no silhouette"
"$T/aapt" dump xmltree "$apk" res/drawable-anydpi-v26/tomelet.xml | grep -q "E: monochrome" || fail "the adaptive icon has no monochrome layer"
"$T/aapt" dump xmltree "$apk" AndroidManifest.xml | grep -q "android:exported(0x01010010)=(type 0x12)0xffffffff" \
  || fail "the launcher activity is not exported"
grep -q "versionName='1.0.1'" <<< "$badging" || fail "the version name does not follow the code: $badging"
methods=$(unzip -v "$apk")
for stored in resources.arsc res/drawable-hdpi-v4/tomelet.png "$package/cover.png"; do
  grep -E " Stored .* $stored\$" <<< "$methods" > /dev/null || fail "$stored is compressed: $(grep -F "$stored" <<< "$methods")"
done
grep -E " Defl:N .* classes.dex\$" <<< "$methods" > /dev/null || fail "classes.dex is stored"

if [ -n "${DX_REGISTER_CHECK:-}" ]; then
  echo "check: the reader's classes.dex against the verifier's register rules"
  "$JAVA" -jar "$DX_REGISTER_CHECK" "$work/classes.dex" || fail "classes.dex breaks the register rules"
fi

echo "check: the reader's book code on the built package"
PATH=/usr/bin:$PATH enjarify "$work/classes.dex" -o "$work/classes.jar" > /dev/null
"$javac" --release 8 -encoding UTF-8 -nowarn -classpath "$work/classes.jar:$T/lib/android.jar" -d "$work/check" "$here/ShelfCheck.java"
actual=$("$JAVA" -classpath "$work/classes.jar:$work/check" com.marrowfen.mobile.quirel.quirelsample.ShelfCheck "$apk")
expected='encoding=GBK
bg_custom=bg_custom.png
bg_repeat=yes
bg_color=white
cover=cover.png
book1 | 山居 | 陈远 | 2023-05-01
  第一章　山居 | 第一章　山居
  第二章　归途 | 第二章　归途
book2 | 港湾 | 林海 "Lin" \ 2 | 2024-02-15
  第一章 | 第一章　出港
  第二章 | 第二章　歸航'
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the reader reads the package differently"
fi

echo "check: the build with every Java step in a process of its own makes the same package"
cp "$apk" "$work/hosted.apk"
sed -i 's/^versioncode=1\r$/versioncode=0\r/' "$work/app/project/quirelsample.fvp"
# The same code again: the kept first build would otherwise raise it.
rm -f "$work/app/book/quirelsample-"*.apk
separate=$(FOLVANE_TOOL_HOST=0 FOLVANE_STEP_TIMES="$work/steps.log" "$sample_build" "$work/app" "$work/app/project/quirelsample.fvp")
grep -q " hosted$" "$work/steps.log" && fail "a step ran in the tool host although it was turned off"
"$JAVA" -jar "$T/lib/apksigner.jar" verify --min-sdk-version 19 "$separate" > /dev/null || fail "apksigner rejects the separate build"
"$T/zipalign" -c -p 4 "$separate" || fail "the separate build is not aligned"
dexdump -c "$(unzip -o -q "$separate" classes.dex -d "$work/separate" && echo "$work/separate/classes.dex")" > /dev/null \
  || fail "dexdump rejects the separate build's classes.dex"
python3 - "$work/hosted.apk" "$separate" <<'PY' || fail "the hosted and the separate build differ"
import re, sys, zipfile
def entries(path):
    signature = re.compile(r"META-INF/(MANIFEST\.MF|[^/]+\.(SF|RSA|DSA|EC))$")
    return [(i.filename, i.CRC, i.file_size, i.compress_type) for i in zipfile.ZipFile(path).infolist()
            if not signature.match(i.filename)]
hosted, separate = entries(sys.argv[1]), entries(sys.argv[2])
for a, b in zip(hosted, separate):
    if a != b:
        print("hosted", a, "separate", b, file=sys.stderr)
sys.exit(0 if hosted == separate else 1)
PY
echo "PASS"
