#!/usr/bin/env bash
# folvane --build with the real tools and no display: the sample alone; a batch of two projects (one
# kept outside the application folder) into --out with --json; the sample through the real main
# window and through the command line (under a UTF-8 locale the machine lacks), whose packages
# must agree entry by entry but for the signature; the window's build refused while another holds the folder; and an interrupted build,
# which leaves nothing behind.
# Usage: check-cli-builds.sh FOLVANE BOOKSERVICE SAMPLE_BUILD WORK_DIR
set -euo pipefail
source "$(dirname "$0")/cli-test-setup.sh"

rm -rf "$work"
mkdir -p "$work"
app=$work/app
link_app_folder "$app"
prepare_sample "$app"
sample=$app/project/quirelsample.fvp
cp "$sample" "$work/sample-unbuilt.fvp"

echo "one project: the package's path on standard output, the steps on standard error"
status=0
"$folvane" --build "$sample" --app-dir "$app" > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" = 0 ] || fail "exit $status: $(cat "$work/err.txt")"
[ "$(cat "$work/out.txt")" = "$app/book/quirelsample.apk" ] || fail "standard output: $(cat "$work/out.txt")"
for step in 解包 编译资源 转换代码 打包 签名 对齐 签名校验 生成成功; do
  grep -qE "^\[quirelsample [0-9]+\.[0-9] s\] $step" "$work/err.txt" || fail "no progress line for $step: $(cat "$work/err.txt")"
done
check_package "$app/book/quirelsample.apk"
grep -q '^versioncode=1' "$sample" || fail "the version code was not saved"
if grep -qi '^keystore_password' "$work/err.txt"; then fail "the password reached the progress lines"; fi

echo "a second application: a project outside the application folder, under the sample's key"
# One folder signs with one password; the book service gives each new id its own key, so the
# second id is issued under the first one's (as a publisher's shared key would be).
cp -r "$work/inputs" "$work/inputs2"
sed -i 's/^appid=.*/appid=quirelsecond\r/; s/^appname=.*/appname=第二书架\r/; s/^book2=/book3=/' "$work/inputs2/sample.fvp"
python3 - "$work/inputs2/service/bookservice.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO applications (app_id, keystore, keystore_password, created_at) "
           "SELECT 'quirelsecond', keystore, keystore_password, created_at FROM applications WHERE app_id = 'quirelsample'")
db.commit()
PY
"$samples/prepare-app-dir.sh" "$service" "$app" "$work/inputs2" >/dev/null
mkdir -p "$work/elsewhere"
mv "$app/project/quirelsecond.fvp" "$work/elsewhere/second.fvp"
# The user's own copy in the project folder says other things; a build from elsewhere raises only its code.
printf 'appid=quirelsecond\r\nappname=自己的名字\r\nbookname1=自己的书名\r\n' > "$app/project/quirelsecond.fvp"

echo "batch: two projects into --out, one JSON line each, the password from the environment"
cp "$app/config.ini" "$work/config-with-password.ini"
password=$(sed -n 's/^keystore_password=//p' "$app/config.ini" | tr -d '\r')
sed -i '/^keystore_password=/d' "$app/config.ini"
FOLVANE_KEYSTORE_PASSWORD=$password "$folvane" --json --build "$sample" "$work/elsewhere/second.fvp" --app-dir "$app" \
  --out "$work/out" > "$work/results.json" 2> "$work/err.txt" || fail "batch: $(cat "$work/err.txt")"
grep -v '^keystore_password=' "$work/config-with-password.ini" | cmp -s - "$app/config.ini" \
  || fail "the build changed config.ini: $(cat "$app/config.ini")"
cp "$work/config-with-password.ini" "$app/config.ini"
python3 - "$work/results.json" "$sample" "$work/elsewhere/second.fvp" "$work/out" <<'PY' || fail "results: $(cat "$work/results.json")"
import json, os, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 2, lines
for line, project, appid, code in zip(lines, sys.argv[2:4], ["quirelsample", "quirelsecond"], [2, 1]):
    result = json.loads(line)
    package = os.path.join(sys.argv[4], appid + ".apk")
    assert result["ok"] and result["project"] == project and result["package"] == package, result
    assert result["versionCode"] == code and result["size"] == os.path.getsize(package) and result["seconds"] > 0, result
    # The second project's book stands after an empty row: it is named, not silently dropped.
    left_out = [w for w in result["warnings"] if w["kind"] == "book_left_out"]
    assert bool(left_out) == (appid == "quirelsecond"), result
    assert all(w["arguments"][0] == "3" and w["arguments"][1].endswith("harbour.epub") for w in left_out), result
PY
grep -qF "没有打包：书籍从第 1 行起取到第一个空行为止" "$work/err.txt" || fail "no warning of the book after the empty row: $(cat "$work/err.txt")"
for appid in quirelsample quirelsecond; do
  check_package "$work/out/$appid.apk"
  [ ! -e "$app/book/$appid.apk" ] || fail "$appid.apk stayed in the book folder"
done
"$T/aapt" dump badging "$work/out/quirelsecond.apk" | grep -qF "package: name='com.marrowfen.mobile.quirel.quirelsecond' versionCode='1'" \
  || fail "the second package is not the second application's"
grep -q '^versioncode=1' "$work/elsewhere/second.fvp" || fail "the version code did not reach the project it came from"
[ "$(cat "$app/project/quirelsecond.fvp")" = "$(printf 'appid=quirelsecond\r\nappname=自己的名字\r\nbookname1=自己的书名\r\nversioncode=1\r')" ] \
  || fail "the project folder's own copy changed beyond its version code: $(cat "$app/project/quirelsecond.fvp")"

echo "the same project through the window and through the command line"
# Both build the unbuilt project's first code: the kept builds of the steps before would raise it.
rm -f "$app/book/quirelsample-"*.apk
cp "$work/sample-unbuilt.fvp" "$sample"
QT_QPA_PLATFORM=offscreen "$sample_build" "$app" "$sample" > /dev/null 2> "$work/window-err.txt" \
  || fail "window build: $(cat "$work/window-err.txt")"
mv "$app/book/quirelsample.apk" "$work/window.apk"
rm -f "$app/book/quirelsample-"*.apk
cp "$work/sample-unbuilt.fvp" "$sample"
# Under a UTF-8 locale this machine lacks, as a user's may be: the tools still name the book's Chinese files.
LANG=xx_XX.UTF-8 LC_ALL= "$folvane" --build "$sample" --app-dir "$app" > /dev/null 2> "$work/err.txt" \
  || fail "command line under a missing locale: $(cat "$work/err.txt")"
python3 - "$work/window.apk" "$app/book/quirelsample.apk" <<'PY' || fail "the packages differ"
import sys, zipfile
def entries(path):
    with zipfile.ZipFile(path) as package:
        return {name: package.read(name) for name in package.namelist() if not name.startswith("META-INF/")}
window, command_line = entries(sys.argv[1]), entries(sys.argv[2])
assert window.keys() == command_line.keys(), sorted(window.keys() ^ command_line.keys())
different = [name for name in window if window[name] != command_line[name]]
assert not different, different
PY

echo "the window refuses a folder that another build holds"
status=0
flock -o "$app/build.lock" env QT_QPA_PLATFORM=offscreen "$sample_build" "$app" "$sample" > /dev/null 2> "$work/window-err.txt" \
  || status=$?
[ "$status" != 0 ] && grep -q '另一个生成正在使用这个程序文件夹' "$work/window-err.txt" \
  || fail "window build beside another: exit $status: $(cat "$work/window-err.txt")"

echo "a signal during a build: the tool ends, nothing stays behind"
slow=$work/slow
link_app_folder "$slow"
rm "$slow/antools"
mkdir "$slow/antools"
for part in "$T"/*; do ln -s "$part" "$slow/antools/$(basename "$part")"; done
rm "$slow/antools/aapt"
# aapt that first waits a quarter of an hour in a process of its own, which the signal must end as well.
printf '#!/bin/sh\nsleep 900 &\necho $! > %s\nwait\nexec %s "$@"\n' "$work/sleeper.pid" "$T/aapt" > "$slow/antools/aapt"
chmod +x "$slow/antools/aapt"
cp "$app/config.ini" "$slow/"
cp "$work/sample-unbuilt.fvp" "$app/project/"*.fvm "$slow/project/"
mv "$slow/project/sample-unbuilt.fvp" "$slow/project/quirelsample.fvp"
"$folvane" --build "$slow/project/quirelsample.fvp" --app-dir "$slow" > "$work/out.txt" 2> "$work/err.txt" &
build=$!
for _ in $(seq 600); do [ -s "$work/sleeper.pid" ] && break; sleep 0.1; done
[ -s "$work/sleeper.pid" ] || fail "the build never reached aapt: $(cat "$work/err.txt")"
kill -INT "$build"
# A build that waited for its tool instead would be ended here, and its exit would tell.
(sleep 60; kill -KILL "$build") > /dev/null 2>&1 &
watchdog=$!
status=0
wait "$build" || status=$?
kill "$watchdog" 2>/dev/null || true
[ "$status" = 130 ] || fail "exit $status after SIGINT: $(cat "$work/err.txt")"
sleeper=$(cat "$work/sleeper.pid")
for _ in $(seq 50); do kill -0 "$sleeper" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$sleeper" 2>/dev/null; then kill "$sleeper"; fail "the tool's own process outlived the build"; fi
grep -q '已取消生成' "$work/err.txt" || fail "no cancel message: $(cat "$work/err.txt")"
[ ! -s "$work/out.txt" ] || fail "a package was reported: $(cat "$work/out.txt")"
[ -z "$(ls -A "$XDG_CACHE_HOME/folvane" | grep -v '^mffvmtool.*\.lock$\|^dex$' || true)" ] \
  || fail "staging left behind: $(ls -A "$XDG_CACHE_HOME/folvane")"
ls "$slow/book/"*.apk > /dev/null 2>&1 && fail "a package was left: $(ls "$slow/book")"
echo "PASS"
