#!/usr/bin/env bash
# Jars and folders together on dx's command line, merged into one dex: a modular multi-release
# jar (its module-info.class and META-INF/versions/ entries skipped, the base entries kept), a
# plain class folder and a single class file. The converted program must print what the
# original prints when run from the base entries.
# Usage: check-inputs.sh DX_JAR TESTS_DIR WORK_DIR (TESTS_DIR holds inputs/)
set -euo pipefail
dx_jar=$1
tests=$2
work=$3
java=${JAVA:-java}
javac=${JAVAC:-javac}
jar=${JAR:-jar}
export PATH=/usr/bin:$PATH

rm -rf "$work"
mkdir -p "$work/base" "$work/versioned" "$work/app" "$work/single"
"$javac" --release 11 -nowarn -d "$work/base" "$tests/inputs/module-info.java" "$tests/inputs/base/lib/Util.java"
"$javac" --release 11 -nowarn -d "$work/versioned" "$tests/inputs/versioned/lib/Util.java"
"$jar" --create --file "$work/lib.jar" -C "$work/base" . --release 11 -C "$work/versioned" .
"$javac" --release 17 -nowarn -classpath "$work/lib.jar" -d "$work/app" "$tests/inputs/JarUser.java"
mv "$work/app/JarUser.class" "$work/single/"
# A Java 17 runtime would load the versioned entry from the jar; Android loads the base one.
"$java" -classpath "$work/single:$work/base" JarUser > "$work/expected.txt"

"$java" -jar "$dx_jar" --dex "--output=$work/classes.dex" "$work/lib.jar" "$work/app" "$work/single/JarUser.class"
dexdump -c "$work/classes.dex" > /dev/null
classes=$(dexdump -f "$work/classes.dex" | sed -n 's/^class_defs_size *: *//p')
dexdump -d "$work/classes.dex" | grep "Class descriptor" | sort > "$work/classes.txt"
if grep -q "module-info" "$work/classes.txt"; then
  echo "FAIL: module-info was converted"; exit 1
fi
enjarify --force --output "$work/roundtrip.jar" "$work/classes.dex" > /dev/null
"$java" -Xverify:all -classpath "$work/roundtrip.jar" JarUser > "$work/actual.txt" 2>&1 || true
if ! diff -u "$work/expected.txt" "$work/actual.txt"; then
  echo "FAIL: the program converted from a jar, a folder and a class file prints differently"; exit 1
fi
echo "PASS: jar + folder + class file merged into one dex of $classes classes; $(cat "$work/actual.txt")"
