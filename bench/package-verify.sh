#!/usr/bin/env bash
# Times the check of one signed package both ways, each as a java process of its own: Debian's
# apksigner verify (what the build ran before) and our package verifier (what it runs now), wall
# and CPU time (user + system), as medians. The package is made as the build makes it: pictures
# stored among deflated text, about SIZE_MB in all, built by our APK builder and signed by our
# signer; or give one with APK=path. The load average is printed: the machine may be shared.
# Usage: bench/package-verify.sh [SIZE_MB] [ROUNDS]   (build the antools target first;
#        FOLVANE_BUILD_DIR picks the build folder, default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
size_mb=${1:-300}
rounds=${2:-3}
antools=$build/app/antools
java=${JAVA:-java}
keytool=${KEYTOOL:-keytool}
work=$(mktemp -d "${TMPDIR:-/tmp}/folvane-verify-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

apk=${APK:-}
if [ -z "$apk" ]; then
  mkdir -p "$work/bin/pkg"
  printf '<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.marrowfen.bench">%s</manifest>\n' \
    '<uses-sdk android:minSdkVersion="19" android:targetSdkVersion="33"/>' > "$work/AndroidManifest.xml"
  "$antools/aapt" package -f -M "$work/AndroidManifest.xml" -I "$antools/lib/android.jar" -F "$work/resources.ap_"
  # Four fifths pictures (stored), one fifth GBK-like text (deflated), as an illustrated book.
  python3 - "$work/bin/pkg" "$size_mb" <<'PY'
import os, random, sys
folder, size = sys.argv[1], int(sys.argv[2]) << 20
rng = random.Random(7)
line = "第一章 山居秋暝，空山新雨后，天气晚来秋。\n".encode("gb18030")
for n in range(max(1, size * 4 // 5 // (400 << 10))):
    open(f"{folder}/p{n}.jpg", "wb").write(b"\xff\xd8\xff\xe0" + os.urandom(400 << 10))
for n in range(10):
    words = [line * rng.randrange(1, 4) for _ in range(size // 5 // 10 // len(line) // 2)]
    open(f"{folder}/c{n}.txt", "wb").write(b"".join(words))
PY
  "$java" -classpath "$antools/lib/sdklib.jar" com.android.sdklib.build.ApkBuilderMain "$work/unsigned.apk" -u \
    -z "$work/resources.ap_" -rf "$work/bin"
  rm -rf "$work/bin"
  "$keytool" -genkeypair -keystore "$work/bench.keystore" -storepass benchpass -keypass benchpass -alias bench \
    -keyalg RSA -keysize 2048 -validity 365 -dname CN=bench >/dev/null 2>&1
  FOLVANE_KEYSTORE_PASSWORD=benchpass "$java" -jar "$antools/lib/packagesigner.jar" --ks "$work/bench.keystore" \
    --ks-key-alias bench --ks-pass env:FOLVANE_KEYSTORE_PASSWORD --min-sdk-version 19 --in "$work/unsigned.apk" \
    --out "$work/signed.apk"
  apk=$work/signed.apk
fi

# time_ms LABEL COMMAND...: one run's "wall cpu" in milliseconds; the command must succeed.
time_ms() {
  /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$@" > /dev/null
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time.txt"
}
cat "$apk" > /dev/null  # in the page cache, as the build leaves it
printf 'package: %s MB; load before: %s\n' "$(( $(stat -c %s "$apk") >> 20 ))" "$(cut -d' ' -f1-3 /proc/loadavg)"
for verifier in apksigner packageverifier; do
  for ((i = 0; i < rounds; i++)); do
    if [ "$verifier" = apksigner ]; then
      time_ms "$java" -jar /usr/share/java/apksigner.jar verify --min-sdk-version 19 "$apk"
    else
      time_ms "$java" -jar "$antools/lib/packageverifier.jar" --min-sdk-version 19 "$apk"
    fi
  done | sort -n | awk -v name="$verifier" '{ wall[NR] = $1; cpu[NR] = $2 }
    END { m = int((NR + 1) / 2); printf "  %-16s wall %6d ms   CPU %6d ms   (median of %d)\n", name, wall[m], cpu[m], NR }'
done
printf 'load after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
