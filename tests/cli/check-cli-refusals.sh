#!/usr/bin/env bash
# folvane --build refuses bad input with a message in the interface language and a non-zero exit,
# prints no package and changes no file: one row per case. None of these runs a tool.
# Usage: check-cli-refusals.sh FOLVANE BOOKSERVICE SAMPLE_BUILD WORK_DIR
set -euo pipefail
source "$(dirname "$0")/cli-test-setup.sh"

rm -rf "$work"
mkdir -p "$work/afolder.fvp" "$work/run"
run=$work/run
app=$work/app
link_app_folder "$app"
printf 'java_home=%s\r\n' "$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")" > "$app/config.ini"
printf 'appid=refused\r\nsn=refused/refused_1\r\nbook1=/nowhere/book.zip\r\n' > "$app/project/refused.fvp"
printf 'not a program file' > "$app/project/refused_1.fvm"
printf 'appid=nofvm\r\nsn=nofvm/nofvm_1\r\nbook1=/nowhere/book.zip\r\n' > "$app/project/nofvm.fvp"
printf 'notes without an application id\r\nbook1=x\r\n' > "$work/notes.fvp"
for code in 2147483647 99999999999 -5; do
  printf 'appid=refused\r\nsn=refused/refused_1\r\nbook1=/nowhere/book.zip\r\nversioncode=%s\r\n' "$code" > "$work/code$code.fvp"
done
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR appid=x\r\n' > "$work/picture.fvp"

snapshot() {
  find "$work" \( -path "$XDG_CACHE_HOME" -o -path "$run" \) -prune -o -type f ! -name build.lock -print0 | sort -z | xargs -0 md5sum
}

# check NAME EXIT TEXT COMMAND...: the exit code, TEXT among the messages, nothing on standard
# output and no file changed.
check() {
  local name=$1 expected=$2 text=$3 status=0 before
  shift 3
  before=$(snapshot)
  "$@" > "$run/out.txt" 2> "$run/err.txt" || status=$?
  [ "$status" = "$expected" ] || fail "$name: exit $status, not $expected: $(cat "$run/err.txt")"
  grep -qF -- "$text" "$run/err.txt" || fail "$name: no \"$text\" in: $(cat "$run/err.txt")"
  [ ! -s "$run/out.txt" ] || fail "$name: standard output: $(cat "$run/out.txt")"
  [ "$before" = "$(snapshot)" ] || fail "$name: files changed: $(diff <(echo "$before") <(snapshot))"
  echo "ok: $name"
}

build=("$folvane" --build --app-dir "$app")
check "missing project" 1 "无法读取项目文件：$work/none.fvp" "${build[@]}" "$work/none.fvp"
check "a folder for a project" 1 "无法读取项目文件：$work/afolder.fvp" "${build[@]}" "$work/afolder.fvp"
check "a picture for a project" 1 "不是项目文件（没有应用 ID）：$work/picture.fvp" "${build[@]}" "$work/picture.fvp"
check "text without an application id" 1 "不是项目文件（没有应用 ID）：" "${build[@]}" "$work/notes.fvp"
check "missing program file" 1 "找不到本项目的程序文件（.fvm）" "${build[@]}" "$app/project/nofvm.fvp"
for code in 2147483647 99999999999 -5; do
  check "version code $code" 1 "下一个版本号须是 1 到 2100000000 之间的整数（Android 的上限）。请改正项目文件中的 versioncode。现在的值：$code" \
    "${build[@]}" "$work/code$code.fvp"
done
check "no keystore password" 1 "没有输入 keystore 密码" "${build[@]}" "$app/project/refused.fvp"
check "where the password is read from" 1 "环境变量 FOLVANE_KEYSTORE_PASSWORD" "${build[@]}" "$app/project/refused.fvp"
check "another build holds the folder" 1 "另一个生成正在使用这个程序文件夹" \
  env FOLVANE_KEYSTORE_PASSWORD=secret flock -o "$app/build.lock" "${build[@]}" "$app/project/refused.fvp"
check "a password option" 2 "不认识的选项：--keystore-password" "${build[@]}" "$app/project/refused.fvp" --keystore-password secret
check "usage with the complaint" 2 "用法：folvane --build" "${build[@]}" --bogus
check "no project" 2 "没有指定要生成的项目文件" "${build[@]}"
check "missing application folder" 2 "找不到程序文件夹：$work/nowhere/" "$folvane" --build --app-dir "$work/nowhere" "$app/project/refused.fvp"
check "traditional Chinese from the locale" 1 "無法讀取專案檔：" env LC_ALL=zh_TW.UTF-8 "${build[@]}" "$work/none.fvp"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$folvane")
check "the window's unknown option, without a display" 2 "不认识的选项：--bogus" "${nodisplay[@]}" --bogus
check "the window's usage with the complaint" 2 "用法：folvane [项目.fvp]" "${nodisplay[@]}" --bogus
check "a project for the window, without a display" 2 "没有可显示窗口的显示器" "${nodisplay[@]}" "$app/project/refused.fvp"
printf 'AppCharset=CHT\r\n' >> "$app/config.ini"
check "traditional Chinese from config.ini" 1 "沒有輸入 keystore 密碼" "${build[@]}" "$app/project/refused.fvp"

echo "--help and --version answer without a display, on standard output"
for request in --help --version; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$folvane" $request > "$run/out.txt" 2> "$run/err.txt" || status=$?
  [ "$status" = 0 ] || fail "$request: exit $status: $(cat "$run/err.txt")"
  grep -q '^Folvane [0-9]' "$run/out.txt" || fail "$request: no version: $(cat "$run/out.txt")"
done
for text in "用法：folvane --build" "--app-dir" "--out" "--json" "FOLVANE_KEYSTORE_PASSWORD" "退出码"; do
  env -u DISPLAY "$folvane" --help | grep -qF -- "$text" || fail "--help does not mention $text"
done

echo "a batch goes on after a failure and reports each project"
status=0
"${build[@]}" --json "$work/none.fvp" "$app/project/nofvm.fvp" > "$run/out.txt" 2> "$run/err.txt" || status=$?
[ "$status" = 1 ] || fail "batch exit $status"
python3 - "$run/out.txt" "$work/none.fvp" "$app/project/nofvm.fvp" <<'PY' || fail "batch results: $(cat "$run/out.txt")"
import json, sys
results = [json.loads(line) for line in open(sys.argv[1]).read().splitlines()]
assert [r["project"] for r in results] == sys.argv[2:], results
assert all(not r["ok"] and r["error"] for r in results), results
assert "找不到此專案的程式檔" in results[1]["error"], results
PY
echo "PASS"
