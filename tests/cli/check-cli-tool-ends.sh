#!/usr/bin/env bash
# Every way a tool of the build can end that is not its success ends folvane --build with ok:false
# and that way's own cause, claims no package and leaves no staging folder; a folvane killed during
# any step leaves no tool running and nothing unverified at the package's path. The tools are the
# stand-ins of tests/fakes, so that each step can be made to end as the row asks.
# Usage: check-cli-tool-ends.sh FOLVANE FAKE_TOOL WORK_DIR
set -euo pipefail
source "$(dirname "$0")/fake-app-setup.sh"

echo "the stand-ins build a package when nothing goes wrong"
"$folvane" --build "$project" --app-dir "$app" --json > "$work/out.txt" 2> "$work/err.txt" \
  || fail "a clean build failed: $(cat "$work/err.txt")"
grep -q '"ok":true' "$work/out.txt" || fail "no success: $(cat "$work/out.txt")"
# The package, and the same build kept under its version code.
[ "$(ls "$app/book" | tr '\n' ' ')" = "ends-1.apk ends.apk " ] || fail "book/ holds: $(ls "$app/book")"
cmp -s "$app/book/ends.apk" "$app/book/ends-1.apk" || fail "the kept build is not the package"
echo "--out naming the book folder under another name: the package is where it was made"
ln -s "$app/book" "$work/book-link"
"$folvane" --build "$project" --app-dir "$app" --out "$work/book-link" --json > "$work/out.txt" 2> "$work/err.txt" \
  || fail "--out through a link: $(cat "$work/out.txt") $(cat "$work/err.txt")"
grep -qF "\"ok\":true,\"package\":\"$work/book-link/ends.apk\"" "$work/out.txt" || fail "--out through a link: $(cat "$work/out.txt")"
[ -f "$app/book/ends.apk" ] || fail "--out through a link: the package is gone"
# The second run found the template's conversion that the first kept.
[ "$(grep -c -- '^--dex$' "$work/tools.log")" = 1 ] || fail "the template was converted again by a later run"

for step in U1 U2 U3 K A D P Z V C; do
  row "killed: $step" killed FAKE_TOOLS_KILL=$step
done
for step in A D P Z V C; do
  row "exits non-zero: $step" tool_failed FAKE_TOOLS_FAIL=$step
done
row "exits non-zero: the book's unpack" book_refused FAKE_TOOLS_FAIL=U2
# zipalign only checks the signed package: it leaves no output of its own.
for step in A D P V; do
  row "says yes, leaves no output: $step" tool_failed FAKE_TOOLS_SILENT=$step
done
for tool in aapt zipalign; do
  chmod -x "$app/antools/$tool"
  row "cannot start: $tool" tool_missing
  chmod +x "$app/antools/$tool"
done
mv "$work/jdk/bin/java" "$work/jdk/bin/java.away"
row "cannot start: java" not_a_jdk
mv "$work/jdk/bin/java.away" "$work/jdk/bin/java"
echo "an earlier run's error.log is never this run's cause"
printf 'other.epub is damaged' > "$app/error.log"
row "a stale error.log" book_refused FAKE_TOOLS_FAIL=U2
grep -q 'other.epub' "$work/out.txt" && fail "the stale report was shown: $(cat "$work/out.txt")"

# A folvane that is killed during a step takes the step's tool with it at once.
for step in A D P Z V; do
  rm -rf "$app/book" "$work/tools.log.running"
  FAKE_TOOLS_SLOW=$step FAKE_TOOLS_SLEEP=10 "$folvane" --build "$project" --app-dir "$app" > /dev/null 2>&1 &
  build=$!
  for _ in $(seq 300); do [ -s "$work/tools.log.running" ] && break; sleep 0.05; done
  [ -s "$work/tools.log.running" ] || fail "killed during $step: the step never started"
  tool=$(cat "$work/tools.log.running")
  kill -KILL "$build"
  wait "$build" 2>/dev/null || true
  sleep 1
  if runs "$tool"; then kill -KILL "$tool"; fail "killed during $step: its tool outlived folvane"; fi
  [ ! -e "$app/book/ends.apk" ] || fail "killed during $step: a package stands at the package's path"
  echo "ok: folvane killed during $step"
done
echo "PASS"
