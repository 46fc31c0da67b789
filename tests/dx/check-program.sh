#!/usr/bin/env bash
# Converts one test program with dx.jar and checks the dex: dexdump accepts it, the register
# checker finds no fault, and the dex turned back into class files prints exactly what the
# original classes print, run with -Xverify:all. enjarify turns the dex back but writes no
# attributes; the checker's AttributeRestore puts back from the dex what reflection reads
# (annotations, generic signatures, throws clauses, parameter names, nesting), so reflection in
# the program is checked by running it too. When PROGRAM.annotations exists, each of its lines
# must appear in dexdump's list of annotations.
# A program may say, in comment lines of its own:
#   // dx-classpath: JAR...   library jars it uses; they are converted into the same dex
#   // dx-javac: OPTION...    more javac options (e.g. -parameters)
# DX_CHECKER names the checker jar (register checker and AttributeRestore).
# Usage: check-program.sh DX_JAR PROGRAM.java RELEASE WORK_DIR
set -euo pipefail
dx_jar=$1
source=$2
release=$3
work=$4
name=$(basename "$source" .java)
java=${JAVA:-java}
javac=${JAVAC:-javac}
checker=${DX_CHECKER:?DX_CHECKER must name the checker jar}
# enjarify needs Debian's python3, not whichever one comes first on PATH.
export PATH=/usr/bin:$PATH

libraries=$(sed -n 's#^// dx-classpath: ##p' "$source" | tr '\n' ' ')
javac_options=$(sed -n 's#^// dx-javac: ##p' "$source" | tr '\n' ' ')
classpath=$work/classes
for jar in $libraries; do
  [ -f "$jar" ] || { echo "FAIL: $name needs $jar (install its Debian package)" >&2; exit 1; }
  classpath=$classpath:$jar
done

rm -rf "$work"
mkdir -p "$work/classes"
# shellcheck disable=SC2086
"$javac" --release "$release" -nowarn -encoding UTF-8 $javac_options -classpath "$classpath" -d "$work/classes" "$source"
"$java" -classpath "$classpath" "$name" > "$work/expected.txt" 2>&1

# shellcheck disable=SC2086
"$java" -jar "$dx_jar" --dex "--output=$work/classes.dex" "$work/classes" $libraries
dexdump -c "$work/classes.dex" > /dev/null
"$java" -jar "$checker" "$work/classes.dex"
annotations=${source%.java}.annotations
if [ -f "$annotations" ]; then
  dexdump -a "$work/classes.dex" > "$work/annotations.txt"
  while IFS= read -r line; do
    grep -qxF "  $line" "$work/annotations.txt" || { echo "FAIL: $name lacks annotation: $line" >&2; exit 1; }
  done < "$annotations"
fi
enjarify --force --output "$work/enjarified.jar" "$work/classes.dex" > "$work/enjarify.txt"
"$java" -classpath "$checker" com.marrowfen.dx.check.AttributeRestore "$work/classes.dex" "$work/enjarified.jar" \
  "$work/roundtrip.jar"
"$java" -Xverify:all -classpath "$work/roundtrip.jar" "$name" > "$work/actual.txt" 2>&1 || true
if ! diff -u "$work/expected.txt" "$work/actual.txt"; then
  echo "FAIL: $name (--release $release) prints differently after conversion" >&2
  exit 1
fi
echo "PASS: $name (--release $release, $(wc -l < "$work/expected.txt") lines match)"
