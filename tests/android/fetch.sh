#!/usr/bin/env bash
# Fetches the framework tests' Maven artifacts with Maven's own client (cached in the local
# repository, so a second run downloads nothing) and writes, for each Robolectric version V:
#   OUT_DIR/V.classpath                 the runner's class path (the accessibility framework's
#                                       aar unpacked to its classes.jar)
#   OUT_DIR/V/robolectric-deps.properties  where each level's framework jar lies, so that
#                                       Robolectric itself never downloads
# Usage: fetch.sh OUT_DIR   (MVN names Maven, default mvn; FOLVANE_MAVEN_REPO the local repository)
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
mvn=${MVN:-mvn}
repo=${FOLVANE_MAVEN_REPO:-$HOME/.m2/repository}
command -v "$mvn" > /dev/null || { echo "fetch: Maven ($mvn) is not installed (Debian package maven)" >&2; exit 1; }
mkdir -p "$out"
maven() {
  "$mvn" -B -q -Dmaven.repo.local="$repo" "$@"
}

for version in $(grep -v '^#' "$here/levels.txt" | awk '{print $2}' | sort -u); do
  maven -f "$here/maven/robolectric-$version.xml" dependency:build-classpath -Dmdep.outputFile="$out/$version.raw"
  entries=()
  while IFS= read -r -d ':' entry; do
    if [[ $entry == *.aar ]]; then
      unpacked=$out/aar/$(basename "$entry" .aar).jar
      mkdir -p "$out/aar"
      [ -f "$unpacked" ] || unzip -p "$entry" classes.jar > "$unpacked"
      entry=$unpacked
    fi
    entries+=("$entry")
  done < <(cat "$out/$version.raw"; echo -n ':')
  (IFS=:; echo "${entries[*]}") > "$out/$version.classpath"
  rm -f "$out/$version.raw"
  mkdir -p "$out/$version"
  : > "$out/$version/robolectric-deps.properties"
done

grep -v "^#" "$here/levels.txt" | while read -r level version framework java use; do
  jar=$repo/org/robolectric/android-all-instrumented/$framework/android-all-instrumented-$framework.jar
  # Maven renames a download into place only once it is whole.
  [ -f "$jar" ] || maven org.apache.maven.plugins:maven-dependency-plugin:3.6.1:get \
    -Dartifact="org.robolectric:android-all-instrumented:$framework" -Dtransitive=false
  echo "org.robolectric\\:android-all-instrumented\\:$framework=$jar" >> "$out/$version/robolectric-deps.properties"
done
