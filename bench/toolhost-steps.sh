#!/usr/bin/env bash
# Times the build's Java steps run as separate java processes (as a build without the tool host
# runs them) against the same steps sent to a tool host started with the product's own JVM
# options: the unpack tool on a small ZIP book, dx on the reader template's classes, the package signer
# (password from the environment) and the package verifier on a small APK. Each round runs every step once, cold:
# a new process for each step, and a new host for each round, as each build's first steps meet it.
# Prints the mean time of each step both ways, the host's own start, and what the class rewriting
# costs: the byte scan over every class dx loads, and the rewriting of those it lets through.
# Usage: bench/toolhost-steps.sh [APP_DIR] [ROUNDS]   (APP_DIR holds fvmtool.jar and antools/;
#        TOOLHOST_JAR=... takes the host from elsewhere, JAVA=.../bin/java picks the JDK)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$top/build/app}
runs=${2:-5}
java=${JAVA:-$(readlink -f "$(command -v java)")}
host_jar=${TOOLHOST_JAR:-$app/antools/lib/toolhost.jar}
jdk_bin=$(dirname "$java")
for file in "$app/fvmtool.jar" "$app/antools/aapt" "$app/antools/lib/dx.jar" "$app/antools/lib/android.jar" "$app/antools/lib/packagesigner.jar" "$app/antools/lib/packageverifier.jar" "$host_jar"; do
  [ -f "$file" ] || { echo "no $file: build the fvmtool, antools and toolhost targets first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inputs: the reader template's classes, a one-chapter book, a keystore and an unsigned APK.
mkdir -p "$work/template-src" "$work/template"
cp "$top"/tools/reader-template/java/com/marrowfen/mobile/quirel/template/*.java "$work/template-src/"
printf 'package com.marrowfen.mobile.quirel.template;\nfinal class BookInfo { static final String APP_NAME = "N"; static final String[] TITLES = {"T"}, AUTHORS = {"A"}, DATES = {"D"}; }\n' \
  > "$work/template-src/BookInfo.java"
"$jdk_bin/javac" --release 8 -encoding UTF-8 -nowarn -classpath "$app/antools/lib/android.jar" -d "$work/template" "$work"/template-src/*.java
"$jdk_bin/keytool" -genkeypair -keystore "$work/bench.keystore" -storepass benchpass -keypass benchpass -alias bench \
  -keyalg RSA -keysize 2048 -validity 365 -dname CN=bench >/dev/null 2>&1
printf '<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.marrowfen.bench">%s</manifest>\n' \
  '<uses-sdk android:minSdkVersion="19" android:targetSdkVersion="33"/>' > "$work/AndroidManifest.xml"
"$app/antools/aapt" package -f -M "$work/AndroidManifest.xml" -I "$app/antools/lib/android.jar" -F "$work/unsigned.apk"

# The rewriting's cost over every class of dx's class path (dx, ASM, dexlib2, Guava): the byte scan
# that picks the classes to rewrite, against parsing and rewriting each with ASM.
cat > "$work/RewriteCost.java" <<'JAVA'
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;
import java.util.jar.JarFile;

public class RewriteCost {
    public static void main(String[] args) throws Exception {
        List<String> jars = new ArrayList<>(List.of(args[0]));
        try (JarFile dx = new JarFile(args[0])) {
            for (String entry : dx.getManifest().getMainAttributes().getValue("Class-Path").split(" +")) {
                jars.add(java.nio.file.Path.of(args[0]).toUri().resolve(entry).getPath());
            }
        }
        Class<?> calls = Class.forName("com.marrowfen.tool.host.HookedCalls");
        Method scan = calls.getDeclaredMethod("mayCall", byte[].class);
        Method rewrite = calls.getDeclaredMethod("rewrite", byte[].class);
        scan.setAccessible(true);
        rewrite.setAccessible(true);
        List<byte[]> classes = new ArrayList<>();
        for (String jar : jars) {
            try (JarFile file = new JarFile(jar)) {
                for (var entry : file.stream().filter(e -> e.getName().endsWith(".class")).toList()) {
                    classes.add(file.getInputStream(entry).readAllBytes());
                }
            }
        }
        long scanBest = Long.MAX_VALUE, allBest = Long.MAX_VALUE, chosenBest = Long.MAX_VALUE;
        int chosen = 0, rewritten = 0;
        for (int round = 0; round < 5; round++) {
            long start = System.nanoTime();
            List<byte[]> passed = new ArrayList<>();
            for (byte[] c : classes) if ((Boolean) scan.invoke(null, (Object) c)) passed.add(c);
            long scanned = System.nanoTime();
            rewritten = 0;
            for (byte[] c : passed) if (rewrite.invoke(null, (Object) c) != null) rewritten++;
            long done = System.nanoTime();
            for (byte[] c : classes) rewrite.invoke(null, (Object) c);
            long all = System.nanoTime();
            scanBest = Math.min(scanBest, scanned - start);
            chosenBest = Math.min(chosenBest, done - start);
            allBest = Math.min(allBest, all - done);
            chosen = passed.size();
        }
        System.out.printf("class rewriting over dx's class path: %d classes, %d pass the byte scan, %d rewritten%n", classes.size(), chosen, rewritten);
        System.out.printf("  scan all %.1f ms, scan and rewrite those passing %.1f ms, ASM on every class %.1f ms%n",
                scanBest / 1e6, chosenBest / 1e6, allBest / 1e6);
    }
}
JAVA
nice "$java" -cp "$host_jar:/usr/share/java/asm.jar" "$work/RewriteCost.java" "$app/antools/lib/dx.jar"

exec nice python3 - "$java" "$app" "$work" "$runs" "$host_jar" <<'PY'
import os, shutil, subprocess, sys, time, zipfile

java, app, work, runs, host_jar = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
lib = f"{app}/antools/lib"
book = f"{work}/book.zip"
with zipfile.ZipFile(book, "w") as z:
    z.writestr("chapter.txt", "Once upon a time " * 200)
password = "FOLVANE_KEYSTORE_PASSWORD=benchpass"

# Each step: (name, arguments for java given the run number, environment entries, expected status).
steps = [
    ("unpack a book", lambda n: ["-classpath", f"{app}/fvmtool.jar", "com.marrowfen.tool.Unzipper", "-UZ", book,
                                 f"{work}/book-{n}", "UTF-8"], ["FOLVANE_LANGUAGE=EN"], 1),
    ("dx the template", lambda n: ["-jar", f"{lib}/dx.jar", "--dex", f"--output={work}/classes-{n}.dex", f"{work}/template"], [], 0),
    # The signer signs in place: each run gets its own copy of the unsigned package, made before the clock starts.
    ("packagesigner", lambda n: ["-jar", f"{lib}/packagesigner.jar", "--ks", f"{work}/bench.keystore", "--ks-key-alias", "bench",
                                 "--ks-pass", "env:FOLVANE_KEYSTORE_PASSWORD", "--min-sdk-version", "19",
                                 "--in", shutil.copy(f"{work}/unsigned.apk", f"{work}/unsigned-{n}.apk"),
                                 "--out", f"{work}/signed-{n}.apk"], [password], 0),
    ("packageverifier", lambda n: ["-jar", f"{lib}/packageverifier.jar", "--min-sdk-version", "19", f"{work}/signed-{n}.apk"], [], 0),
]

def item(text):
    data = text.encode()
    return str(len(data)).encode() + b"\n" + data

def separate(arguments, environment, tag):
    env = dict(os.environ, **dict(entry.split("=", 1) for entry in environment))
    started = time.monotonic()
    status = subprocess.run([java] + arguments, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    return time.monotonic() - started, status

class Host:
    # The options the desktop program starts the host with (kJvmOptions in src/toolrun/ToolHost.cpp).
    OPTIONS = ["-XX:+UseSerialGC", "-XX:MaxDirectMemorySize=64m", "-XX:Tier4InvocationThreshold=50000", "-XX:Tier4MinInvocationThreshold=6000",
               "-XX:Tier4CompileThreshold=150000", "-XX:Tier4BackEdgeThreshold=400000"]

    def __init__(self):
        started = time.monotonic()
        self.process = subprocess.Popen([java] + Host.OPTIONS + ["-jar", host_jar],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=dict(os.environ, DX_IN_PROCESS="1"))
        assert self.process.stdout.readline() == b"ready\n"
        self.start_time = time.monotonic() - started

    def run(self, arguments, environment, tag):
        request = f"run {len(arguments)} {len(environment)}\n".encode() + item(java)
        request += b"".join(item(a) for a in arguments) + b"".join(item(e) for e in environment)
        started = time.monotonic()
        self.process.stdin.write(request)
        self.process.stdin.flush()
        words = self.process.stdout.readline().split()
        self.process.stdout.read(int(words[-1]))
        elapsed = time.monotonic() - started
        assert words[0] == b"exit", f"{tag}: the host answered {words}"
        return elapsed, int(words[1])

    def close(self):
        self.process.stdin.close()
        return self.process.wait()

def measure(runner, label):
    means = {}
    for name, arguments, environment, expected in steps:
        times = []
        for n in range(runs):
            elapsed, status = runner(arguments(f"{label}-{n}"), environment, name)
            assert status == expected, f"{name} ({label}) exited {status}, not {expected}"
            times.append(elapsed)
        means[name] = sum(times) / len(times)
    return means

alone = measure(separate, "alone")
host_starts = []
rounds = []
for n in range(runs):
    host = Host()
    host_starts.append(host.start_time)
    times = {}
    for name, arguments, environment, expected in steps:
        times[name], status = host.run(arguments(f"host-{n}"), environment, name)
        assert status == expected, f"{name} (host) exited {status}, not {expected}"
    rounds.append(times)
    assert host.close() == 0
hosted = {name: sum(r[name] for r in rounds) / runs for name, *_ in steps}
host_start = sum(host_starts) / runs
print(f"{runs} cold runs of each step, mean wall-clock time per step (JDK {java}):")
print(f"  {'step':<18} {'own java process':>17} {'in the host':>12}")
for name, *_ in steps:
    print(f"  {name:<18} {alone[name] * 1000:>14.0f} ms {hosted[name] * 1000:>9.0f} ms")
print(f"  {'all four':<18} {sum(alone.values()) * 1000:>14.0f} ms {sum(hosted.values()) * 1000:>9.0f} ms"
      f"   (+ {host_start * 1000:.0f} ms once per build to start the host)")
PY
