#!/usr/bin/env bash
# Assembles the Android tool folder antools/ from Debian's packages and this project's own parts:
#   aapt, zipalign      links to Debian's build tools (packages aapt, zipalign)
#   lib/android.jar     the framework resources of android-framework-res plus our API stubs
#   lib/sdklib.jar      our APK builder under the SDK's ApkBuilderMain name (libcommons-compress-java)
#   lib/dx.jar          our class-to-dex converter (its libraries: libasm-java, libsmali-java)
#   lib/apksigner.jar   a link to Debian's apksigner, against which tests check our package verifier
# Usage: assemble-antools.sh ANTOOLS_DIR DX_JAR APK_BUILDER_JAR STUB_SOURCE_DIR WORK_DIR
# JAVAC and JAR name the JDK tools (default: javac and jar on PATH).
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 ANTOOLS_DIR DX_JAR APK_BUILDER_JAR STUB_SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
antools=$1
dx_jar=$2
apk_builder_jar=$3
stub_sources=$4
work=$5
javac=${JAVAC:-javac}
jar=${JAR:-jar}

debian_tools=/usr/lib/android-sdk/build-tools/debian
framework_res=/usr/share/android-framework-res/framework-res.apk

# Each required file with the Debian package that installs it.
required=(
  "$debian_tools/aapt:aapt"
  "$debian_tools/zipalign:zipalign"
  "$framework_res:android-framework-res"
  "/usr/share/java/commons-compress.jar:libcommons-compress-java"
  "/usr/share/java/asm.jar:libasm-java"
  "/usr/share/java/asm-tree.jar:libasm-java"
  "/usr/share/java/asm-analysis.jar:libasm-java"
  "/usr/share/java/asm-commons.jar:libasm-java"
  "/usr/share/java/dexlib2.jar:libsmali-java"
  "/usr/share/java/guava.jar:libguava-java"
  "/usr/share/java/apksigner.jar:apksigner"
  "/usr/share/java/apksig.jar:libapksig-java"
)
missing=()
for entry in "${required[@]}"; do
  file=${entry%:*}
  package=${entry##*:}
  if [ ! -e "$file" ]; then
    missing+=("$file (Debian package $package)")
  fi
done
if [ ! -f "$dx_jar" ]; then
  missing+=("$dx_jar (built by the dx_jar target)")
fi
if [ ! -f "$apk_builder_jar" ]; then
  missing+=("$apk_builder_jar (built by the apkbuilder_jar target)")
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "antools: cannot assemble $antools; missing:" >&2
  for item in "${missing[@]}"; do
    echo "  $item" >&2
  done
  echo "antools: install the packages (see scripts/packages.txt), or put a full Android SDK's" >&2
  echo "antools: aapt, zipalign, android.jar, dx.jar and sdklib.jar into antools/ by hand." >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work/android" "$antools/lib"

ln -sfn "$debian_tools/aapt" "$antools/aapt"
ln -sfn "$debian_tools/zipalign" "$antools/zipalign"
ln -sfn /usr/share/java/apksigner.jar "$antools/lib/apksigner.jar"

# aapt links against the framework's resource table and needs its manifest beside it; both
# entries stay stored. The stubs make the same jar usable as javac's class path.
(cd "$work/android" && "$jar" --extract --file "$framework_res" resources.arsc AndroidManifest.xml)
for entry in resources.arsc AndroidManifest.xml; do
  if [ ! -s "$work/android/$entry" ]; then
    echo "antools: $framework_res holds no $entry" >&2
    exit 1
  fi
done
mapfile -t stubs < <(find "$stub_sources" -name '*.java' | sort)
"$javac" --release 8 -encoding UTF-8 -nowarn -d "$work/android" "${stubs[@]}"
"$jar" --create --no-compress --no-manifest --file "$work/android.jar" -C "$work/android" .

mv -f "$work/android.jar" "$antools/lib/android.jar"
# Copied beside and renamed: an install or a test reading the folder meanwhile never meets half a jar.
cp -f "$apk_builder_jar" "$antools/lib/.sdklib.jar.part" && mv -f "$antools/lib/.sdklib.jar.part" "$antools/lib/sdklib.jar"
cp -f "$dx_jar" "$antools/lib/.dx.jar.part" && mv -f "$antools/lib/.dx.jar.part" "$antools/lib/dx.jar"
echo "antools: assembled $antools"
