# Sourced by the benchmarks that build through the real program: makes $work (removed on exit)
# with an application folder $app that links the build's pages, unpack tool and Android tools,
# sets $jdk to the JDK that javac belongs to, gives the builds a cache folder of their own
# ($XDG_CACHE_HOME), and has the program note each tool step's time,
# whether it ran in the tool host or as a process, in $FOLVANE_STEP_TIMES.
# Needs $build (the build folder).
work=$(mktemp -d "${TMPDIR:-/tmp}/folvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
app=$work/app
mkdir -p "$app/project" "$app/antools"
ln -s "$build/app/lang" "$app/lang"
ln -s "$build/app/fvmtool.jar" "$app/fvmtool.jar"
ln -s "$build/app/antools/lib" "$app/antools/lib"
for tool in aapt zipalign; do ln -s "$build/app/antools/$tool" "$app/antools/$tool"; done
export FOLVANE_STEP_TIMES=$work/steps.log
# Staging folders and kept conversions of the template of the benchmark's own, which it may clear.
export XDG_CACHE_HOME=$work/cache
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
