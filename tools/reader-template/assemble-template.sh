#!/usr/bin/env bash
# Assembles the reader app's template folder for one application id: the folder that the packer
# seals into a program file and that the desktop program's build unpacks again.
#   AndroidManifest.xml, res/ (launcher and adaptive icons, theme, app_name), res.zip,
#   bin/ (compiled classes of com.marrowfen.mobile.quirel.APPID), bin/Chapter.class, bin/com.zip,
#   bin/BookInfo.class (the build moves it into the package folder),
#   bin/com/marrowfen/mobile/quirel/APPID/{config.ini,demo/,s2t.variants,t2s.variants}
# The signing key (mffvm.keystore) is the book service's to add, as is the issue's own BookInfo.
# The book service compiles the template once, for APPID "template", and renames that for each id.
# Usage: assemble-template.sh APPID BOOKINFO_JAVA ANDROID_JAR TEMPLATE_DIR
#   BOOKINFO_JAVA  the generated class com.marrowfen.mobile.quirel.APPID.BookInfo
#   TEMPLATE_DIR   must not exist yet
# JAVAC and JAR name the JDK tools (default: found on PATH). The Chinese variant tables are
# compacted from OpenCC's dictionaries (Debian packages opencc and libopencc-data) by
# variants/make-variants.sh.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 APPID BOOKINFO_JAVA ANDROID_JAR TEMPLATE_DIR" >&2
  exit 2
fi
appid=$1
bookinfo=$2
android_jar=$3
out=$4
javac=${JAVAC:-javac}
jar=${JAR:-jar}
here=$(cd "$(dirname "$0")" && pwd)

# The id becomes a Java package name and a folder name, and is put into sed expressions below.
if ! [[ $appid =~ ^[A-Za-z_][A-Za-z0-9_]{0,63}$ ]]; then
  echo "assemble-template: \"$appid\" is not a usable application id" >&2
  exit 2
fi
if [ -e "$out" ]; then
  echo "assemble-template: $out exists already" >&2
  exit 2
fi

package=com.marrowfen.mobile.quirel.$appid
package_dir=bin/com/marrowfen/mobile/quirel/$appid
sources=$out.sources
trap 'rm -rf "$sources"' EXIT
mkdir -p "$out/bin" "$sources"

retarget() {
  sed "s/com\.marrowfen\.mobile\.quirel\.template/$package/g" "$1"
}

retarget "$here/AndroidManifest.xml" > "$out/AndroidManifest.xml"
cp -r "$here/res" "$out/res"
"$jar" --create --no-manifest --file "$out/res.zip" -C "$out/res" .

# The screens lie in the package itself, the platform-free engine in packages below it; javac
# places each class by its own package line, so the sources may lie side by side here.
while IFS= read -r -d '' source; do
  retarget "$source" > "$sources/$(basename "$source")"
done < <(find "$here/java/com/marrowfen/mobile/quirel/template" -name '*.java' -print0)
cp "$bookinfo" "$sources/BookInfo.java"
# Every lint warning is an error; only the newer JDKs' note that release 8 is old is not the code's.
"$javac" --release 8 -encoding UTF-8 -Xlint:all,-options -Werror -classpath "$android_jar" -d "$out/bin" "$sources"/*.java
"$javac" --release 8 -encoding UTF-8 -nowarn -d "$out/bin" "$here/marker/Chapter.java"
if [ ! -f "$out/$package_dir/BookInfo.class" ]; then
  echo "assemble-template: $bookinfo does not declare $package.BookInfo" >&2
  exit 1
fi
mv "$out/$package_dir/BookInfo.class" "$out/bin/BookInfo.class"
"$jar" --create --no-manifest --file "$out/bin/com.zip" -C "$out/bin" com

cp "$here/package/config.ini" "$out/$package_dir/config.ini"
cp -r "$here/package/demo" "$out/$package_dir/demo"
"$here/variants/make-variants.sh" "$out/$package_dir"
