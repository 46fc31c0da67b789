#!/usr/bin/env bash
# What dx refuses, as a table: each case must exit non-zero, name the class (and member) in its
# message and leave no output file, not even one left by an earlier run. javac 17 makes these
# only from code that needs more than API 19 or class files of more than one dex: runtime type
# annotations, preview features, super calls of library defaults; refused/MakeRefused.java writes
# the class files that only other compilers, old jars or hand-made bytecode hold.
# Usage: check-refusals.sh DX_JAR TESTS_DIR WORK_DIR (TESTS_DIR holds refused/)
set -euo pipefail
dx_jar=$1
tests=$2
work=$3
java=${JAVA:-java}
javac=${JAVAC:-javac}
failures=0

rm -rf "$work"
mkdir -p "$work/typeuse" "$work/preview" "$work/super" "$work/empty" "$work/text" "$work/twice"
"$javac" --release 17 -nowarn -d "$work/typeuse" "$tests/refused/TypeUseAnnotation.java"
"$javac" --release 17 -nowarn -d "$work/super" "$tests/refused/LibraryDefaultSuper.java"
"$javac" --release 17 --enable-preview -nowarn -d "$work/preview" "$tests/refused/PreviewSwitch.java" 2> /dev/null
"$java" -classpath /usr/share/java/asm.jar "$tests/refused/MakeRefused.java" "$work"
echo "not a class file" > "$work/empty/Broken.class"
echo "text" > "$work/text/notes.txt"
cp "$work/java18/Java18.class" "$work/twice/"

# case name | inputs (space-separated) | text the message must hold
cases=(
  "type annotation for run time|$work/typeuse|class TypeUseAnnotation, field name: runtime-visible type annotation LTypeUseAnnotation\$NonEmpty;"
  "preview class file|$work/preview|class PreviewSwitch: compiled with --enable-preview"
  "class file newer than Java 17|$work/java18|class Java18: class file version 62 is newer than Java 17"
  "unknown bootstrap method|$work/indy|class CustomIndy, method main([Ljava/lang/String;)V: invokedynamic with bootstrap method CustomIndy.bootstrap"
  "library default method through super|$work/super|class LibraryDefaultSuper, method remove()V: calls the default method java.util.Iterator.remove of a library interface through super"
  "method handle constant|$work/handle|class HandleConstant, method main([Ljava/lang/String;)V: constant"
  "jsr subroutine|$work/jsr|class OldSubroutine, method main([Ljava/lang/String;)V: jsr/ret subroutines"
  "over 65,536 method references|$work/many|the program needs 70000 method references, more than the 65536"
  "over 65,536 strings|$work/strings|strings, more than the 65536 that const-string can number"
  "unreadable class file|$work/empty|Broken.class is not a readable class file"
  "neither folder, jar nor class|$work/text/notes.txt|input $work/text/notes.txt is neither a folder, a jar nor a class file"
  "class given twice|$work/java18 $work/twice|class LJava18; occurs twice"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label inputs expected <<< "$entry"
  output=$work/out.dex
  echo "stale" > "$output"
  status=0
  # shellcheck disable=SC2086
  "$java" -jar "$dx_jar" --dex "--output=$output" $inputs > "$work/stdout.txt" 2> "$work/stderr.txt" || status=$?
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
"$java" -jar "$dx_jar" --output="$work/x.dex" "$work/typeuse" 2> "$work/stderr.txt" || status=$?
if [ "$status" -ne 2 ] || ! grep -q "usage:" "$work/stderr.txt"; then
  echo "FAIL (usage): a command line without --dex must print the usage and exit 2"; failures=$((failures + 1))
else
  echo "PASS (usage)"
fi
exit $failures
