# Sourced by the package checks: their four arguments, the JDK tools and a failure that ends the check.
# Arguments: BOOKSERVICE SAMPLE_BUILD APP_DIR WORK_DIR   (JAVA and JAVAC name the JDK tools)
service=$1
sample_build=$2
app=$3
work=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
samples=$here/../../samples
javac=${JAVAC:-javac}
JAVA=${JAVA:-java}
T=$app/antools

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
