#!/usr/bin/env bash
# The scaling check: builds the sample project through the real program with more and bigger
# books (1, 2, 5 and 10 text books of 30 MB; one EPUB of pictures of 50, 100, 200 and 400 MB) and
# prints, for each, the input's size, the build's wall time, the peak memory of the whole process
# tree (the sum of the resident sizes of the program and every tool it runs, sampled every 100 ms)
# with the anonymous part of it alone, and the disk peak: the most that the staging folder and the
# package folder held at once, against the input, with and without the copy of the package that
# the build history keeps (KeepBuilds, made once the package is final). The goals: memory flat as
# the input grows, the build's own disk peak at most 1.5 x the input.
# Usage: bench/build-scaling.sh [cases...]   cases: text:COUNT:30m or epub:MB (bench/bench_books.py);
#        default all eight. Build folder: $FOLVANE_BUILD_DIR, default build/; needs a display, or
#        run it under xvfb-run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLVANE_BUILD_DIR:-$top/build}
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(text:1:30m text:2:30m text:5:30m text:10:30m epub:50 epub:100 epub:200 epub:400)
[ "$(id -u)" != 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"

source "$top/bench/timed-app-folder.sh"
source "$top/bench/sample-project.sh"

printf '%-12s %9s %9s %11s %11s %11s %8s %9s  %s\n' case input wall "peak RSS" "anonymous" "disk peak" "/input" "-history" load
for name in "${cases[@]}"; do
  rm -rf "$work/books" "$app/book" "$XDG_CACHE_HOME"
  mkdir -p "$XDG_CACHE_HOME"
  books=$(python3 "$top/bench/bench_books.py" "$name" "$work/books")
  { cat "$work/base.fvp"; printf '%s\n' "$books"; } > "$project"
  load=$(cut -d' ' -f1 /proc/loadavg)
  python3 - "$name" "$work/books" "$load" "$appid" "$app/book" "$XDG_CACHE_HOME" -- \
    "$build/tools/folvane-sample-build" "$app" "$project" <<'PY'
import os, re, subprocess, sys, time
name, books, load, appid, *folders = sys.argv[1:sys.argv.index("--")]
command = sys.argv[sys.argv.index("--") + 1:]

def tree(root):
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(pid))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found

def resident_kb(pids):
    """Resident KiB of the processes: all of it, and the anonymous part alone (heaps and stacks,
    without the pages of mapped files, which the kernel drops when memory runs short)."""
    total = anonymous = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
            total += int(fields.get("VmRSS", "0 kB").split()[0])
            anonymous += int(fields.get("RssAnon", "0 kB").split()[0])
        except OSError:
            pass
    return total, anonymous

kept = re.compile(re.escape(appid) + r"-[0-9]+\.apk")

def disk_bytes(folder, history=True):
    total = 0
    for root, _, files in os.walk(folder):
        for file in files:
            if not history and kept.fullmatch(file):
                continue
            try:
                total += os.lstat(os.path.join(root, file)).st_blocks * 512
            except OSError:
                pass
    return total

size = sum(os.path.getsize(os.path.join(books, f)) for f in os.listdir(books))
started = time.monotonic()
build = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
peak_rss = peak_anonymous = peak_disk = peak_own = 0
while build.poll() is None:
    rss, anonymous = resident_kb(tree(build.pid))
    peak_rss, peak_anonymous = max(peak_rss, rss), max(peak_anonymous, anonymous)
    peak_disk = max(peak_disk, sum(disk_bytes(folder) for folder in folders))
    peak_own = max(peak_own, sum(disk_bytes(folder, history=False) for folder in folders))
    time.sleep(0.1)
wall = time.monotonic() - started
if build.returncode != 0:
    sys.exit(f"{name}: the build failed: {build.stderr.read().decode(errors='replace')[-2000:]}")
print(f"{name:<12} {size / 2**20:6.0f} MB {wall:7.1f} s {peak_rss / 1024:8.0f} MB {peak_anonymous / 1024:8.0f} MB {peak_disk / 2**20:8.0f} MB "
      f"{peak_disk / size:7.2f}x {peak_own / size:8.2f}x  {load}")
PY
done
echo "(peak RSS: the program and its tools together; anonymous: the part not backed by files; disk peak: staging and package folders, sampled every 100 ms;"
echo " -history: the disk peak without the build history's copy of the package)"
