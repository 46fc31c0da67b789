#!/usr/bin/env bash
# Times dx.jar converting a generated set of classes (about 500, compiled here with --release 8)
# and prints it beside the JVM's own start-up time, which every dx run pays too.
# Usage: bench/dx-convert.sh [DX_JAR] [CLASS_COUNT]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dx_jar=${1:-$top/build/app/antools/lib/dx.jar}
count=${2:-500}
runs=3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$dx_jar" ] || { echo "no $dx_jar: build the antools target first" >&2; exit 1; }

mkdir -p "$work/src/bench" "$work/classes" "$work/empty"
for ((n = 0; n < count; n++)); do
  cat > "$work/src/bench/Gen$n.java" <<JAVA
package bench;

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
            case 1: return "weight " + weight;
            case 5: return "values " + values.length;
            default: return String.valueOf(kind * created);
        }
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

    @Override
    public int compareTo(Gen$n other) {
        return Long.compare(id, other.id);
    }
}
JAVA
done
printf 'public class Empty { public static void main(String[] a) { } }\n' > "$work/empty/Empty.java"
javac --release 8 -nowarn -d "$work/classes" "$work"/src/bench/*.java
javac -d "$work/empty" "$work/empty/Empty.java"
classes=$(find "$work/classes" -name '*.class' | wc -l)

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

convert_ms=$(best_ms java -jar "$dx_jar" --dex "--output=$work/classes.dex" "$work/classes")
version_ms=$(best_ms java -version)
empty_ms=$(best_ms java -classpath "$work/empty" Empty)
echo "dx.jar: $classes classes -> $(stat -c %s "$work/classes.dex") bytes of dex"
echo "dx conversion:        ${convert_ms} ms (best of $runs)"
echo "java -version:        ${version_ms} ms (best of $runs)"
echo "java, empty main:     ${empty_ms} ms (best of $runs)"
