#!/usr/bin/env bash
# Prints, for a generated 200 MB GBK text book and a 300-chapter EPUB, the reader's time to the
# first page, time per page turn (also while a search runs) and peak heap, running the template's
# own book classes on the JVM under the heap a phone gives an app (48 MB); then the composition
# time of a Chinese page, the Chinese conversion's throughput and the size its tables add to the
# template (compacted here as the template assembler does); then the first page and page turns of
# the test app's books through the Android framework's layout. Books are generated in a scratch folder.
# Usage: bench/reader-books.sh [READER_TESTS_JAR]   (the reader_tests target builds it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jar=${1:-$top/build/tests/reader/reader-tests.jar}
java=${JAVA:-java}
[ -f "$jar" ] || { echo "no $jar: build the reader_tests target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$top/tools/reader-template/variants/make-variants.sh" "$work/variants"
"$java" -Xmx48m -classpath "$jar" com.marrowfen.mobile.quirel.template.ReaderBenchmark "$work" "$work/variants"

# The same app through Android's own layout and drawing (Robolectric's native graphics), when the
# framework tests are set up in the build folder (ctest -R reader.android.setup).
android_build=$(dirname "$(dirname "$(dirname "$jar")")")/tests/android
if [ -d "$android_build/setup/classes" ]; then
  "$top/tests/android/run-level.sh" 35 "$android_build/app" "$android_build/setup" PageTurnBenchmark | grep '^framework '
else
  echo "no $android_build/setup: run ctest -R reader.android.setup for the framework's page-turn timings"
fi
