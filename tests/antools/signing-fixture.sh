# Sourced by the signing checks, whose arguments are APP_DIR (holding antools/) and WORK_DIR: sets
# $antools, $work, $java and $keytool and offers fail MESSAGE; make_built_package WORK writes
# WORK/built.apk as the build makes a package (stored pictures among deflated text, the manifest
# from aapt, our APK builder, unsigned); make_keystore FILE makes an RSA 2048 key under the build's alias.
antools=$1/antools
work=$2
java=${JAVA:-java}
keytool=${KEYTOOL:-keytool}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make_built_package() {
  local work=$1
  mkdir -p "$work/bin/pkg"
  printf '<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.marrowfen.signed">%s</manifest>\n' \
    '<uses-sdk android:minSdkVersion="19" android:targetSdkVersion="33"/>' > "$work/AndroidManifest.xml"
  "$antools/aapt" package -f -M "$work/AndroidManifest.xml" -I "$antools/lib/android.jar" -F "$work/resources.ap_"
  python3 - "$work/bin/pkg" <<'PY'
import random, sys
folder, rng = sys.argv[1], random.Random(3)
for n in range(12):
    open(f"{folder}/p{n}.jpg", "wb").write(b"\xff\xd8\xff\xe0" + rng.randbytes(rng.randrange(1, 400000)))
    open(f"{folder}/c{n}.txt", "w", encoding="utf-8").write("第一章 山居\n" * rng.randrange(1, 9000))
PY
  "$java" -classpath "$antools/lib/sdklib.jar" com.android.sdklib.build.ApkBuilderMain "$work/built.apk" -u \
    -z "$work/resources.ap_" -rf "$work/bin"
}

make_keystore() {
  "$keytool" -genkeypair -keystore "$1" -storepass "pass word" -keypass "pass word" -alias jggyn6194 \
    -keyalg RSA -keysize 2048 -validity 365 -dname CN=signer >/dev/null 2>&1
}
