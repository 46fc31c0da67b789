#!/usr/bin/env bash
# Inputs dx must refuse: each case must exit non-zero, name the class (and method) in its
# message and leave no output file, not even one left by an earlier run.
# Usage: check-refusals.sh DX_JAR TESTS_DIR WORK_DIR (TESTS_DIR holds programs/ and refused/)
set -euo pipefail
dx_jar=$1
tests=$2
work=$3
java=${JAVA:-java}
javac=${JAVAC:-javac}
failures=0

rm -rf "$work"
mkdir -p "$work/lambda" "$work/default" "$work/java11" "$work/empty"
"$javac" --release 8 -nowarn -d "$work/lambda" "$tests/refused/Lambda.java"
"$javac" --release 8 -nowarn -d "$work/default" "$tests/refused/DefaultMethod.java"
"$javac" --release 11 -nowarn -d "$work/java11" "$tests/programs/Arithmetic.java"
echo "not a class file" > "$work/empty/Broken.class"

# case name | input folder | text the message must hold
cases=(
  "lambda|$work/lambda|class Lambda, method main([Ljava/lang/String;)V: invokedynamic"
  "default method|$work/default|class DefaultMethod, method twice(I)I: default and static interface methods"
  "newer class file|$work/java11|class Arithmetic: class file version 55 is newer than Java 8"
  "unreadable class file|$work/empty|Broken.class is not a readable class file"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label input expected <<< "$entry"
  output=$work/out.dex
  echo "stale" > "$output"
  status=0
  "$java" -jar "$dx_jar" --dex "--output=$output" "$input" > "$work/stdout.txt" 2> "$work/stderr.txt" || status=$?
  message=$(cat "$work/stderr.txt")
  if [ "$status" -eq 0 ]; then
    echo "FAIL ($label): dx exited 0"; failures=$((failures + 1))
  elif [[ "$message" != *"$expected"* ]]; then
    echo "FAIL ($label): message was: $message"; failures=$((failures + 1))
  elif [ -e "$output" ] || [ -e "$output.partial" ]; then
    echo "FAIL ($label): an output file is left"; failures=$((failures + 1))
  else
    echo "PASS ($label): $message"
  fi
done

status=0
"$java" -jar "$dx_jar" --output="$work/x.dex" "$work/lambda" 2> "$work/stderr.txt" || status=$?
if [ "$status" -ne 2 ] || ! grep -q "usage:" "$work/stderr.txt"; then
  echo "FAIL (usage): a command line without --dex must print the usage and exit 2"; failures=$((failures + 1))
else
  echo "PASS (usage)"
fi
exit $failures
