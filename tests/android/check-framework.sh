#!/usr/bin/env bash
# Checks the app's compile-time stubs, or the levels of what its classes use, against the real
# framework jars that setup.sh listed.
#   check-framework.sh SETUP_DIR stubs STUBS_JAR       the stubs against the newest level
#   check-framework.sh SETUP_DIR levels CLASSES_DIR    no unguarded use above the least level
# (JAVA names java)
set -euo pipefail
setup=$1
what=$2
input=$3
java=${JAVA:-java}
classpath=$setup/classes:$(cat "$setup/maven/4.16.classpath")
package=com.marrowfen.mobile.quirel.androidtests
mapfile -t frameworks < "$setup/frameworks.txt"
case $what in
  stubs) exec "$java" -classpath "$classpath" $package.StubsCheck "$input" "${frameworks[-1]#*=}" ;;
  levels) exec "$java" -classpath "$classpath" $package.ApiLevelCheck "${frameworks[0]%%=*}" "$input" "${frameworks[@]}" ;;
  *) echo "usage: $0 SETUP_DIR stubs|levels INPUT" >&2; exit 2 ;;
esac
