#!/usr/bin/env bash
# Times dx.jar on three inputs and prints classes per second for each, with the JVM's own
# start-up time shown apart (every dx run pays it too):
#   the reader template (tools/reader-template, compiled --release 8 against antools' android.jar),
#   a generated set of about 500 classes compiled --release 17 (string concatenation, lambdas,
#   nested classes using each other's private members, records),
#   a real library: Debian's Guava jar (about 2,000 classes, 6 MB of class files), given as a jar.
# Each time is the best wall-clock time of several runs, the JVM start included.
# Usage: bench/dx-convert.sh [DX_JAR] [CLASS_COUNT]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dx_jar=${1:-$top/build/app/antools/lib/dx.jar}
count=${2:-500}
runs=${RUNS:-5}
library=${LIBRARY_JAR:-/usr/share/java/guava.jar}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$dx_jar" ] || { echo "no $dx_jar: build the antools target first" >&2; exit 1; }
android_jar=$(dirname "$dx_jar")/android.jar
[ -f "$android_jar" ] || { echo "no $android_jar: build the antools target first" >&2; exit 1; }
[ -f "$library" ] || { echo "no $library: install libguava-java" >&2; exit 1; }

# The generated set: every fifth class is a record, the rest classes with lambdas and a nested class.
mkdir -p "$work/src/bench" "$work/generated" "$work/template" "$work/template-src" "$work/empty"
for ((n = 0; n < count; n++)); do
  if ((n % 5 == 4)); then
    cat > "$work/src/bench/Gen$n.java" <<JAVA
package bench;

public record Gen$n(long id, String name, double weight, int[] values) {
    public Gen$n {
        if (name == null) {
            name = "gen$n";
        }
    }

    public String label() {
        return name + "#" + id + " (" + weight + ")";
    }
}
JAVA
    continue
  fi
  cat > "$work/src/bench/Gen$n.java" <<JAVA
package bench;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Function;

public class Gen$n implements Comparable<Gen$n> {
    private static final String NAME = "gen$n";
    private static int created;
    private final long id;
    private double weight;
    private int[] values = new int[$((n % 7 + 1))];

    public Gen$n(long id) {
        this.id = id;
        created++;
    }

    public long mix(int a, long b, double c) {
        long r = a * 31L + b;
        for (int i = 0; i < values.length; i++) {
            values[i] += (int) (r >>> i) ^ a;
            r += values[i];
        }
        weight = c * r / (a == 0 ? 1 : a);
        return r ^ (long) weight;
    }

    public String describe(int kind) {
        switch (kind) {
            case 0: return NAME + ":" + id;
            case 1: return "weight " + weight + " of " + created;
            case 5: return "values " + values.length;
            default: return String.valueOf(kind * created);
        }
    }

    public List<String> names(List<Gen$n> others) {
        List<String> names = new ArrayList<>();
        Function<Gen$n, String> naming = g -> g.describe(0) + "/" + id;
        others.forEach(g -> names.add(naming.apply(g)));
        names.removeIf(s -> s.length() > $((n % 13 + 8)));
        return names;
    }

    public int parse(String text) {
        try {
            return Integer.parseInt(text) + $n;
        } catch (NumberFormatException e) {
            return -1;
        } finally {
            created--;
        }
    }

    class Counter {
        private int count;

        int next() {
            weight += count;
            return ++count + values.length;
        }
    }

    @Override
    public int compareTo(Gen$n other) {
        return Long.compare(id, other.id);
    }
}
JAVA
done
printf 'public class Empty { public static void main(String[] a) { } }\n' > "$work/empty/Empty.java"
javac --release 17 -nowarn -d "$work/generated" "$work"/src/bench/*.java
javac -d "$work/empty" "$work/empty/Empty.java"
cp "$top"/tools/reader-template/java/com/marrowfen/mobile/quirel/template/*.java "$work/template-src/"
cat > "$work/template-src/BookInfo.java" <<'JAVA'
package com.marrowfen.mobile.quirel.template;

final class BookInfo {
    static final String APP_NAME = "App";
    static final String[] TITLES = {"Title"};
    static final String[] AUTHORS = {"Author"};
    static final String[] DATES = {"2024"};
}
JAVA
javac --release 8 -encoding UTF-8 -nowarn -classpath "$android_jar" -d "$work/template" "$work"/template-src/*.java

# Prints the best wall-clock time of the command over $runs runs, in milliseconds.
best_ms() {
  local best=
  for ((r = 0; r < runs; r++)); do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

# Prints the processor time (user and system, the child JVM included) of one run, in milliseconds:
# unlike wall-clock time, other work on the machine barely changes it.
cpu_ms() {
  /usr/bin/time -f '%U %S' -o "$work/cpu.txt" "$@" > /dev/null 2>&1
  awk '{printf "%d\n", ($1 + $2) * 1000}' "$work/cpu.txt"
}

class_bytes() {
  if [ -d "$1" ]; then
    find "$1" -name '*.class' -printf '%s\n' | awk '{s += $1} END {print s}'
  else
    unzip -lqq "$1" | awk '$4 ~ /\.class$/ && $4 !~ /^META-INF/ {s += $1} END {print s}'
  fi
}

class_count() {
  if [ -d "$1" ]; then
    find "$1" -name '*.class' | wc -l
  else
    unzip -Z1 "$1" | grep '\.class$' | grep -vc '^META-INF/'
  fi
}

empty_ms=$(best_ms java -classpath "$work/empty" Empty)
echo "JVM start, empty main: ${empty_ms} ms (best of $runs)"
printf '%-12s %8s %9s %9s %8s %10s %8s %11s %11s\n' "input" "classes" "class KB" "total ms" "dx ms" \
  "classes/s" "cpu ms" "one-JVM ms" "one-JVM cpu"
for input in "template:$work/template" "generated:$work/generated" "$(basename "$library"):$library"; do
  label=${input%%:*}
  path=${input#*:}
  classes=$(class_count "$path")
  kb=$(($(class_bytes "$path") / 1024))
  ms=$(best_ms java -jar "$dx_jar" --dex "--output=$work/out.dex" "$path")
  java -jar "$dx_jar" --dex "--output=$work/out.dex" "$path"
  cpu=$(cpu_ms java -jar "$dx_jar" --dex "--output=$work/out.dex" "$path")
  one_jvm_ms=$(DX_IN_PROCESS=1 best_ms java -jar "$dx_jar" --dex "--output=$work/out.dex" "$path")
  one_jvm_cpu=$(DX_IN_PROCESS=1 cpu_ms java -jar "$dx_jar" --dex "--output=$work/out.dex" "$path")
  own=$((ms - empty_ms))
  rate=$((classes * 1000 / (own > 0 ? own : 1)))
  printf '%-12s %8d %9d %9d %8d %10d %8d %11d %11d\n' "$label" "$classes" "$kb" "$ms" "$own" "$rate" "$cpu" \
    "$one_jvm_ms" "$one_jvm_cpu"
done
echo "total ms: the whole dx run, JVM start included; dx ms: total less the empty main's JVM start."
echo "dx runs the conversion in a child JVM with the quick compiler only (tools/dx/README.md);"
echo "one-JVM ms: the whole run converting in the first JVM instead (DX_IN_PROCESS=1), for comparison."
echo "cpu ms: processor time of one run, all threads and both JVMs; it is what a busy machine does not inflate."
echo "classes/s: classes converted per second of dx ms. Machine load now: $(cut -d' ' -f1-3 /proc/loadavg)"
