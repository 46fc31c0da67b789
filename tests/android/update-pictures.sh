#!/usr/bin/env bash
# Draws the app's screens anew into tests/android/pictures (the pictures that the picture test
# compares with, and that the README shows), from a build folder where reader.android.setup ran.
# Usage: tests/android/update-pictures.sh [BUILD_DIR]   (default build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
level=$(sed -n 's/^set(READER_ANDROID_PICTURES_LEVEL \([0-9]*\))$/\1/p' "$here/CMakeLists.txt")
READER_PICTURES_UPDATE=true "$here/run-level.sh" "$level" "$build/tests/android/app" "$build/tests/android/setup" PicturesTest PunctuationTest
