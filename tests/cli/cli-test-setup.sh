# Sourced by the command-line build checks: their arguments, a failure that ends the check, and
# application folders of their own that link the built program's parts.
# Arguments: FOLVANE BOOKSERVICE SAMPLE_BUILD WORK_DIR
folvane=$1
service=$2
sample_build=$3
mkdir -p "$4"
work=$(cd "$4" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
samples=$here/../../samples
installed=$(cd "$(dirname "$folvane")" && pwd)
folvane=$installed/$(basename "$folvane")
T=$installed/antools
# Nothing here has a display, and the staging folders are the check's own.
unset DISPLAY
export XDG_CACHE_HOME=$work/cache

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# link_app_folder DIR: the pages, tables, unpack tool and Android tools of the built program.
link_app_folder() {
  mkdir -p "$1/project"
  for part in lang fvmtool.jar antools; do ln -s "$installed/$part" "$1/$part"; done
}

# The sample's inputs in $work/inputs and, issued by the book service, its project and password in APP_DIR.
prepare_sample() {
  "$samples/make-sample.sh" "$work/inputs" >/dev/null
  "$samples/prepare-app-dir.sh" "$service" "$1" "$work/inputs" >/dev/null
}

# Signed with v1, v2 and v3 for Android 4.4 and later, and aligned.
check_package() {
  local verified
  verified=$(apksigner verify -v --min-sdk-version 19 "$1") || fail "apksigner rejects $1: $verified"
  for scheme in "v1 scheme (JAR signing): true" "v2 scheme (APK Signature Scheme v2): true" \
      "v3 scheme (APK Signature Scheme v3): true"; do
    grep -qF "Verified using $scheme" <<< "$verified" || fail "$1 not $scheme: $verified"
  done
  "$T/zipalign" -c -p 4 "$1" || fail "$1 is not aligned"
}
