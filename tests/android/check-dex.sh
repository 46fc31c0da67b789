#!/usr/bin/env bash
# Converts the reader app's classes with the build's own dx, as the book build converts them,
# and checks the dex that phones from API 19 on load: format 035, no invoke-custom (which Android
# runs only from API 26 on), and the app's lambdas turned into classes of their own.
# Usage: check-dex.sh DX_JAR APP_CLASSES WORK_DIR   (JAVA names java)
set -euo pipefail
dx_jar=$1
classes=$2
work=$3
java=${JAVA:-java}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$java" -jar "$dx_jar" --dex "--output=$work/classes.dex" "$classes"
dexdump -c "$work/classes.dex" > /dev/null || fail "dexdump rejects the reader's dex"
[ "$(head -c 8 "$work/classes.dex" | tr '\n\0' '  ')" = "dex 035 " ] || fail "the reader's dex is not format 035"
dexdump -d "$work/classes.dex" > "$work/code.txt"
if grep -q "invoke-custom\|invoke-polymorphic" "$work/code.txt"; then
  fail "the reader's dex calls invoke-custom, which API 19 lacks"
fi
lambdas=$(grep -c "Class descriptor  : 'L.*\$\$ExternalSyntheticLambda[0-9]*;'" "$work/code.txt" || true)
[ "$lambdas" -gt 0 ] || fail "no lambda of the reader's became a class"
grep -q "Class descriptor  : 'Lcom/marrowfen/mobile/quirel/quirelsample/ReaderActivity;'" "$work/code.txt" \
  || fail "the reader's dex lacks ReaderActivity"
echo "PASS: the reader's dex is format 035 without invoke-custom; $lambdas lambdas became classes"
