# Sourced by the checks that run folvane --build against the stand-in tools of tests/fakes: an
# application folder of its own, a JDK whose java is a stand-in, a program file, a book, a project
# ($project) and the checks' helpers.
# Arguments: FOLVANE FAKE_TOOL WORK_DIR
folvane=$1
fake_tool=$2
rm -rf "$3"
mkdir -p "$3"
work=$(cd "$3" && pwd)
unset DISPLAY
export XDG_CACHE_HOME=$work/cache FAKE_TOOLS_LOG=$work/tools.log FOLVANE_KEYSTORE_PASSWORD=secret FOLVANE_TOOL_HOST=0
installed=$(cd "$(dirname "$folvane")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

app=$work/app
mkdir -p "$app/project" "$app/antools/lib" "$work/jdk/bin" "$work/books"
ln -s "$installed/lang" "$app/lang"
for tool in aapt zipalign; do install -m 755 "$fake_tool" "$app/antools/$tool"; done
install -m 755 "$fake_tool" "$work/jdk/bin/java"
touch "$app/fvmtool.jar" "$app/antools/lib/android.jar" "$app/antools/lib/dx.jar" "$app/antools/lib/sdklib.jar" \
  "$app/antools/lib/packageverifier.jar" "$app/antools/lib/packagesigner.jar"
printf 'java_home=%s\r\n' "$work/jdk" > "$app/config.ini"
printf '%-32s%s' KEY-1 archive > "$app/project/prog1.fvm"
printf 'a book' > "$work/books/one.epub"
project=$app/project/ends.fvp
printf 'appid=ends\r\nsn=svc/prog1\r\nbook1=%s\r\n' "$work/books/one.epub" > "$project"

# Whether a process runs; a zombie (dead, not yet reaped by whoever inherited it) does not.
runs() {
  [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"
}

nothing_left() {
  local name=$1
  [ -z "$(ls -A "$app/book" 2>/dev/null)" ] || fail "$name: left in book/: $(ls -A "$app/book")"
  [ -z "$(ls -A "$XDG_CACHE_HOME/folvane" 2>/dev/null | grep -v '\.lock$\|^dex$' || true)" ] \
    || fail "$name: staging left: $(ls -A "$XDG_CACHE_HOME/folvane")"
}

# row NAME CAUSE VARIABLE=VALUE...: the build fails with CAUSE in its JSON line and leaves nothing.
row() {
  local name=$1 cause=$2 status=0
  shift 2
  find "$app/book" -mindepth 1 -delete 2>/dev/null || true
  # A conversion kept by an earlier run would spare the row's converter the end it is given.
  rm -rf "$XDG_CACHE_HOME/folvane/dex"
  env "$@" "$folvane" --build "$project" --app-dir "$app" --json > "$work/out.txt" 2> "$work/err.txt" || status=$?
  [ "$status" = 1 ] || fail "$name: exit $status: $(cat "$work/err.txt")"
  python3 - "$work/out.txt" "$cause" <<'PY' || fail "$name: $(cat "$work/out.txt") $(cat "$work/err.txt")"
import json, sys
result = json.loads(open(sys.argv[1]).read())
assert result["ok"] is False and result["cause"] == sys.argv[2] and result["error"], result
PY
  nothing_left "$name"
  echo "ok: $name"
}

