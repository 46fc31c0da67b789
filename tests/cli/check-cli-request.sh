#!/usr/bin/env bash
# folvane --request and the build's warnings, against the real reference book service and the real
# tools, without a display: a publisher signs in from the command line and requests the program
# files of two projects (each application's keystore password kept for the builds), builds them,
# edits a title (a warning, and a failure with --strict), requests again (the key stays the same),
# builds a text book whose encoding is not the project's (a warning, and a failure with --strict);
# and the service's refusals, a missing password, an unreachable service and a terminal prompt.
# Usage: check-cli-request.sh FOLVANE BOOKSERVICE SAMPLE_BUILD WORK_DIR
set -euo pipefail
source "$(dirname "$0")/cli-test-setup.sh"

rm -rf "$work"
mkdir -p "$work"
app=$work/app
link_app_folder "$app"
"$samples/make-sample.sh" "$work/inputs" > /dev/null
# English messages, so that the service's own words can be compared.
printf 'AppCharset=ENU\r\njava_home=%s\r\nservice_account=alice\r\n' \
  "$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")" > "$app/config.ini"

echo "the reference book service, with two publisher accounts"
data=$work/service
"$service" --port 0 --data "$data" --app-dir "$installed" > "$work/service.out" 2> "$work/service.err" &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true' EXIT
for _ in $(seq 600); do grep -q listening "$work/service.out" 2>/dev/null && break; sleep 0.1; done
address=$(sed -n 's/.*listening on \(http:[^ ]*\)/\1/p' "$work/service.out" | head -1)
[ -n "$address" ] || fail "the service did not start: $(cat "$work/service.err")"
alice="alice's long password"
printf '%s\n' "$alice" | "$service" --data "$data" --add-publisher alice > /dev/null
printf '%s\n' "bob's long password" | "$service" --data "$data" --add-publisher bob > /dev/null

# The sample project, and a second application kept outside the application folder.
sample=$app/project/quirelsample.fvp
cp "$work/inputs/sample.fvp" "$sample"
mkdir -p "$work/elsewhere"
second=$work/elsewhere/second.fvp
sed 's/^appid=.*/appid=quirelsecond\r/; s/^appname=.*/appname=第二书架\r/; s/^bookname1=.*/bookname1=第二本\r/' \
  "$work/inputs/sample.fvp" > "$second"

echo "--help lists the request"
"$folvane" --help > "$work/help.txt"
grep -qF -- "--request" "$work/help.txt" || fail "--help: $(cat "$work/help.txt")"

echo "a request of two projects signs in once, saves both program files and records their references"
FOLVANE_SERVICE_PASSWORD=$alice "$folvane" --request "$sample" "$second" --app-dir "$app" --service "$address" --json \
  > "$work/request.json" 2> "$work/err.txt" || fail "request: $(cat "$work/err.txt")"
python3 - "$work/request.json" "$sample" "$second" "$app" <<'PY' || fail "results: $(cat "$work/request.json")"
import json, os, sys
lines = [json.loads(line) for line in open(sys.argv[1]).read().splitlines()]
assert len(lines) == 2, lines
for result, project, appid, key in zip(lines, sys.argv[2:4], ["quirelsample", "quirelsecond"],
                                       ["keystore_password", "keystore_password_quirelsecond"]):
    assert result["ok"] and result["project"] == project, result
    assert result["sn"].startswith(appid + "/") and result["newKey"] and result["passwordKept"] == key, result
    path = result["programFile"]
    assert path == os.path.join(sys.argv[4], "project", result["sn"].split("/")[1] + ".fvm"), result
    assert open(path, "rb").read()[32:36] == b"FVM1", path
    assert ("sn=" + result["sn"] + "\r\n") in open(project, encoding="utf-8", newline="").read(), project
own = os.path.join(sys.argv[4], "project", "quirelsecond.fvp")
assert ("sn=" + lines[1]["sn"] + "\r\n") in open(own, encoding="utf-8", newline="").read(), "the project folder's own copy"
PY
grep -q '^keystore_password=.' "$app/config.ini" && grep -q '^keystore_password_quirelsecond=.' "$app/config.ini" \
  || fail "the keystore passwords were not kept: $(cat "$app/config.ini")"
[ "$(stat -c %a "$app/config.ini")" = 600 ] || fail "config.ini is readable by others"
grep -qF "Signing in to the book service" "$work/err.txt" || fail "no sign-in line: $(cat "$work/err.txt")"
[ "$(grep -c 'Signing in' "$work/err.txt")" = 1 ] || fail "signed in more than once: $(cat "$work/err.txt")"
if grep -qF "$alice" "$work/err.txt" "$work/request.json" "$app/config.ini" "$work/service.err"; then
  fail "the publisher's password was written out"
fi

echo "both build, each with its own keystore password, and warn of nothing"
"$folvane" --build "$sample" "$second" --app-dir "$app" --json > "$work/build.json" 2> "$work/err.txt" \
  || fail "build: $(cat "$work/err.txt")"
python3 - "$work/build.json" <<'PY' || fail "build results: $(cat "$work/build.json")"
import json, sys
for line in open(sys.argv[1]).read().splitlines():
    result = json.loads(line)
    assert result["ok"] and result["warnings"] == [], result
PY
check_package "$app/book/quirelsample.apk"
apksigner verify --print-certs "$app/book/quirelsample.apk" | grep SHA-256 > "$work/cert-before.txt"

echo "a title typed after the request: a warning, and with --strict a failure before the build"
sed -i 's/^bookname1=.*/bookname1=山居新编\r/' "$sample"
"$folvane" --build "$sample" --app-dir "$app" --json > "$work/build.json" 2> "$work/err.txt" || fail "build: $(cat "$work/err.txt")"
python3 - "$work/build.json" <<'PY' || fail "warning: $(cat "$work/build.json")"
import json, sys
result = json.loads(open(sys.argv[1]).read())
assert result["ok"], result
assert result["warnings"] == [{"kind": "sealed_differs", "arguments": ["1", "bookname", "山居新编", "山居"],
                               "message": "Book 1, title: the page says \"山居新编\", the program file says \"山居\"; the app shows the program file's."}], result
PY
grep -qF "Built, with warnings" "$work/err.txt" || fail "a plain success line: $(cat "$work/err.txt")"
if grep -q "Done!" "$work/err.txt"; then fail "Done! for a package with warnings"; fi
code=$(sed -n 's/^versioncode=\([0-9]*\).*/\1/p' "$sample")
status=0
"$folvane" --build "$sample" --app-dir "$app" --json --strict > "$work/build.json" 2> "$work/err.txt" || status=$?
[ "$status" = 1 ] || fail "--strict: exit $status: $(cat "$work/err.txt")"
grep -q '"ok":false.*"cause":"warnings".*"kind":"sealed_differs"' "$work/build.json" || fail "--strict: $(cat "$work/build.json")"
grep -qF 'the page says "山居新编"' "$work/err.txt" || fail "--strict: no warning line: $(cat "$work/err.txt")"
[ "$(sed -n 's/^versioncode=\([0-9]*\).*/\1/p' "$sample")" = "$code" ] || fail "--strict raised the version code"

echo "the request again, with the page's values: the same key, and a build without warnings"
old_fvm=$(sed -n 's/^sn=[^/]*\/\(.*\)\r$/\1/p' "$sample")
FOLVANE_SERVICE_PASSWORD=$alice "$folvane" --request "$sample" --app-dir "$app" --service "$address" --json \
  > "$work/request.json" 2> "$work/err.txt" || fail "request again: $(cat "$work/err.txt")"
grep -q '"ok":true.*"newKey":false' "$work/request.json" || fail "request again: $(cat "$work/request.json")"
[ ! -e "$app/project/$old_fvm.fvm" ] || fail "the replaced program file stayed"
grep -qF "keeps the signing key" "$work/err.txt" || fail "request again: $(cat "$work/err.txt")"
"$folvane" --build "$sample" --app-dir "$app" --json --strict > "$work/build.json" 2> "$work/err.txt" \
  || fail "build after the request: $(cat "$work/err.txt")"
grep -q '"ok":true.*"warnings":\[\]' "$work/build.json" || fail "build after the request: $(cat "$work/build.json")"
apksigner verify --print-certs "$app/book/quirelsample.apk" | grep SHA-256 | cmp -s - "$work/cert-before.txt" \
  || fail "the re-issued program file signs with another key"

echo "a UTF-8 text book in a GBK project: a warning naming both encodings, and with --strict a failure"
mkdir -p "$work/utf8"
printf '第一章　春\r\n\r\n春天来了，山上的花一朵一朵开了，小河里的水也慢慢暖和起来。孩子们在田野里奔跑，笑声传得很远。\r\n' > "$work/utf8/01.txt"
(cd "$work/utf8" && python3 -c "import zipfile; z = zipfile.ZipFile('../utf8.zip', 'w'); z.write('01.txt'); z.close()")
sed -i "s|^book1=.*|book1=$work/utf8.zip\r|" "$sample"
grep -q '^lang_cn=True' "$sample" || fail "the sample is no GBK project"
"$folvane" --build "$sample" --app-dir "$app" --json > "$work/build.json" 2> "$work/err.txt" || fail "build: $(cat "$work/err.txt")"
python3 - "$work/build.json" "$work/utf8.zip" <<'PY' || fail "encoding warning: $(cat "$work/build.json")"
import json, sys
result = json.loads(open(sys.argv[1]).read())
assert result["ok"], result
warning = [w for w in result["warnings"] if w["kind"] == "book_encoding"]
assert warning and warning[0]["arguments"] == ["1", sys.argv[2], "GBK", "UTF-8"], result
assert "Other scripts (UTF-8)" in warning[0]["message"] and "Simplified Chinese (GBK)" in warning[0]["message"], warning
PY
grep -qF "is written in Other scripts (UTF-8), but the project's book encoding is Simplified Chinese (GBK)" "$work/err.txt" \
  || fail "no encoding line: $(cat "$work/err.txt")"
status=0
"$folvane" --build "$sample" --app-dir "$app" --strict > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" = 1 ] && [ ! -s "$work/out.txt" ] || fail "--strict with a UTF-8 book: exit $status: $(cat "$work/err.txt")"
grep -qF -- "--strict counts the warnings above as failures" "$work/err.txt" || fail "--strict: $(cat "$work/err.txt")"

echo "refusals keep the service's words"
check_refusal() {
  local name=$1 cause=$2 text=$3 status=0
  shift 3
  "$@" > "$work/refused.json" 2> "$work/err.txt" < /dev/null || status=$?
  [ "$status" = 1 ] || fail "$name: exit $status: $(cat "$work/err.txt")"
  grep -q "\"ok\":false.*\"cause\":\"$cause\"" "$work/refused.json" || fail "$name: $(cat "$work/refused.json")"
  grep -qF -- "$text" "$work/refused.json" || fail "$name: no \"$text\" in $(cat "$work/refused.json")"
  grep -qF -- "$text" "$work/err.txt" || fail "$name: no \"$text\" in $(cat "$work/err.txt")"
  echo "ok: $name"
}
check_refusal "wrong password" sign_in_refused "Wrong account or password." \
  env FOLVANE_SERVICE_PASSWORD="not alice's password" "$folvane" --request "$sample" --app-dir "$app" --service "$address" --json
sed 's/^service_account=.*/service_account=bob\r/' "$app/config.ini" > "$work/bob.ini"
mkdir -p "$work/bob/project"
for part in lang fvmtool.jar antools; do ln -s "$installed/$part" "$work/bob/$part"; done
cp "$work/bob.ini" "$work/bob/config.ini"
cp "$work/inputs/sample.fvp" "$work/bob/project/quirelsample.fvp"
check_refusal "another publisher's id" refused "This application id cannot be requested by you" \
  env FOLVANE_SERVICE_PASSWORD="bob's long password" "$folvane" --request "$work/bob/project/quirelsample.fvp" \
  --app-dir "$work/bob" --service "$address" --json
check_refusal "no password and no terminal" no_password "FOLVANE_SERVICE_PASSWORD" \
  setsid -w "$folvane" --request "$sample" --app-dir "$app" --service "$address" --json
check_refusal "no service" unreachable "http://127.0.0.1:1/bookinfo.jsp" \
  env FOLVANE_SERVICE_PASSWORD=x "$folvane" --request "$sample" --app-dir "$app" --service http://127.0.0.1:1 --json

echo "an https service whose certificate no authority vouches for is not trusted"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/tls-key.pem" -out "$work/tls-cert.pem" -days 1 -subj /CN=127.0.0.1 \
  > /dev/null 2>&1
tls_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
openssl s_server -accept "127.0.0.1:$tls_port" -cert "$work/tls-cert.pem" -key "$work/tls-key.pem" -www -quiet > /dev/null 2>&1 &
tls_pid=$!
trap 'kill "$service_pid" "$tls_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$tls_port") 2>/dev/null && break; sleep 0.1; done
check_refusal "an untrusted certificate" unreachable "certificate" \
  env FOLVANE_SERVICE_PASSWORD="$alice" "$folvane" --request "$sample" --app-dir "$app" --service "https://127.0.0.1:$tls_port/" --json
if grep -qF "$alice" "$work/refused.json" "$work/err.txt"; then fail "the password was written out"; fi
kill "$tls_pid" 2>/dev/null || true

echo "on a terminal the password is asked for and never shown"
(sleep 3; printf '%s\n' "$alice") | script -qec "'$folvane' --request '$second' --app-dir '$app' --service '$address' --json" \
  "$work/typescript" > /dev/null 2>&1 || fail "request on a terminal: $(cat "$work/typescript")"
grep -qF "Password of the publisher account alice" "$work/typescript" || fail "no prompt: $(cat "$work/typescript")"
grep -q '"ok":true' "$work/typescript" || fail "request on a terminal: $(cat "$work/typescript")"
if grep -qF "$alice" "$work/typescript"; then fail "the typed password was shown"; fi
echo "PASS"
