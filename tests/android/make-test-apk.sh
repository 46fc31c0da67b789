#!/usr/bin/env bash
# Builds the reader app as the desktop build packs it, for the framework tests: the template
# assembled for the application id quirelsample (the same compile as the book service's), its
# manifest and resources compiled by aapt as the build compiles them, and the package folder of
# two fixture books. Classes stay class files: the tests load them as they went into dx.
#   OUT_DIR/reader.apk   manifest, resources.arsc, res/ and the package folder
#   OUT_DIR/classes/     the app's classes, BookInfo in its package
# Usage: make-test-apk.sh ANTOOLS_DIR OUT_DIR   (JAVAC and JAR name the JDK tools)
set -euo pipefail
antools=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
appid=quirelsample
package_dir=com/marrowfen/mobile/quirel/$appid

rm -rf "$out"
mkdir -p "$out"
"$top/tools/reader-template/assemble-template.sh" \
  "$appid" "$here/BookInfo.java" "$antools/lib/android.jar" "$out/template"
"$antools/aapt" package -f -S "$out/template/res" -I "$antools/lib/android.jar" \
  -M "$out/template/AndroidManifest.xml" -F "$out/reader.apk"
mkdir -p "$out/package/$package_dir"
python3 "$here/make-books.py" "$out/package/$package_dir"
"${JAR:-jar}" --update --no-manifest --file "$out/reader.apk" -C "$out/package" com

mkdir -p "$out/classes"
cp -r "$out/template/bin/com" "$out/classes/com"
rm -f "$out/classes/$package_dir/config.ini"
rm -rf "$out/classes/$package_dir/demo"
cp "$out/template/bin/BookInfo.class" "$out/classes/$package_dir/BookInfo.class"
