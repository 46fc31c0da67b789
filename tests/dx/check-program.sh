#!/usr/bin/env bash
# Converts one test program with dx.jar and checks the dex: dexdump accepts it, the dex turned
# back into class files by enjarify prints exactly what the original classes print, and, when
# PROGRAM.annotations exists, each of its lines appears in dexdump's list of annotations.
# DX_CHECKER names the register checker jar, which must find no fault in the dex.
# Usage: check-program.sh DX_JAR PROGRAM.java WORK_DIR
set -euo pipefail
dx_jar=$1
source=$2
work=$3
name=$(basename "$source" .java)
java=${JAVA:-java}
javac=${JAVAC:-javac}
# enjarify needs Debian's python3, not whichever one comes first on PATH.
export PATH=/usr/bin:$PATH

rm -rf "$work"
mkdir -p "$work/classes"
"$javac" --release 8 -nowarn -encoding UTF-8 -d "$work/classes" "$source"
"$java" -classpath "$work/classes" "$name" > "$work/expected.txt" 2>&1

"$java" -jar "$dx_jar" --dex "--output=$work/classes.dex" "$work/classes"
dexdump -c "$work/classes.dex" > /dev/null
dexdump -d "$work/classes.dex" > "$work/disassembly.txt"
"$java" -jar "${DX_CHECKER:?DX_CHECKER must name the register checker jar}" "$work/classes.dex"
annotations=${source%.java}.annotations
if [ -f "$annotations" ]; then
  dexdump -a "$work/classes.dex" > "$work/annotations.txt"
  while IFS= read -r line; do
    grep -qxF "  $line" "$work/annotations.txt" || { echo "FAIL: $name lacks annotation: $line" >&2; exit 1; }
  done < "$annotations"
fi
enjarify --force --output "$work/roundtrip.jar" "$work/classes.dex" > "$work/enjarify.txt"
"$java" -Xverify:all -classpath "$work/roundtrip.jar" "$name" > "$work/actual.txt" 2>&1 || true
if ! diff -u "$work/expected.txt" "$work/actual.txt"; then
  echo "FAIL: $name prints differently after conversion" >&2
  exit 1
fi
echo "PASS: $name ($(wc -l < "$work/expected.txt") lines match)"
