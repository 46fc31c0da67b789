#!/usr/bin/env bash
# The package signer signs the builder's package where it lies: the entries keep every byte and
# place (so the alignment holds), Debian's apksigner, run as a process of its own, accepts the v1,
# v2 and v3 signatures, and the unsigned package becomes the signed one. What it cannot sign it
# refuses with the cause in its words, leaving no signed package behind.
# Usage: check-package-signer.sh APP_DIR WORK_DIR   (APP_DIR holds antools/)
set -euo pipefail
source "$(dirname "$0")/signing-fixture.sh"
rm -rf "$work"
mkdir -p "$work"
make_built_package "$work"
make_keystore "$work/signing.keystore"

# sign NAME [PASSWORD]: signs a copy of the built package as $work/NAME.apk; its status and words in $said.
sign() {
  cp "$work/built.apk" "$work/$1-unsigned.apk"
  status=0
  said=$(SIGNER_PASSWORD=${2-pass word} "$java" -jar "$antools/lib/packagesigner.jar" --ks "$work/signing.keystore" \
    --ks-key-alias jggyn6194 --ks-pass env:SIGNER_PASSWORD --min-sdk-version 19 \
    --in "${3:-$work/$1-unsigned.apk}" --out "$work/$1.apk" 2>&1) || status=$?
}

sign good
[ "$status" = 0 ] || fail "signing failed ($status): $said"
[ ! -e "$work/good-unsigned.apk" ] || fail "the unsigned package is still there beside the signed one"
verified=$(apksigner verify -v --min-sdk-version 19 "$work/good.apk") || fail "apksigner rejects the package: $verified"
for scheme in v1 v2 v3; do
  grep -q "Verified using $scheme scheme.*: true" <<< "$verified" || fail "no $scheme signature: $verified"
done
"$antools/zipalign" -c -p 4 "$work/good.apk" || fail "the signed package is not aligned"
python3 - "$work/built.apk" "$work/good.apk" <<'PY' || fail "the signed package changed the builder's entries"
import sys, zipfile
built, signed = (zipfile.ZipFile(path) for path in sys.argv[1:3])
end = min(info.header_offset for info in signed.infolist() if info.filename.startswith("META-INF/"))
# Every entry of the builder's, byte for byte where it was: nothing copied, nothing recompressed.
assert open(sys.argv[1], "rb").read()[:end] == open(sys.argv[2], "rb").read()[:end]
assert [i.filename for i in built.infolist()] == [i.filename for i in signed.infolist() if not i.filename.startswith("META-INF/")]
for info in built.infolist():
    assert signed.getinfo(info.filename).header_offset == info.header_offset, info.filename
    assert signed.read(info.filename) == built.read(info.filename), info.filename
PY

# What the signer refuses: its words name the cause, and no signed package stands.
sign wrong "not the password"
[ "$status" = 1 ] && grep -q "password was incorrect" <<< "$said" || fail "a wrong password: $status: $said"
[ -e "$work/wrong-unsigned.apk" ] && [ ! -e "$work/wrong.apk" ] || fail "a wrong password touched the packages"
sign again "pass word" "$work/good.apk"
[ "$status" = 1 ] && grep -q "signed already" <<< "$said" || fail "a signed package: $status: $said"
[ ! -e "$work/again.apk" ] || fail "a refused package was left as signed"
printf 'not a zip' > "$work/broken-unsigned.apk"
said=$(SIGNER_PASSWORD="pass word" "$java" -jar "$antools/lib/packagesigner.jar" --ks "$work/signing.keystore" \
  --ks-key-alias jggyn6194 --ks-pass env:SIGNER_PASSWORD --min-sdk-version 19 \
  --in "$work/broken-unsigned.apk" --out "$work/broken.apk" 2>&1) && fail "a broken package was signed"
[ ! -e "$work/broken.apk" ] || fail "a broken package was left as signed"
said=$("$java" -jar "$antools/lib/packagesigner.jar" --ks "$work/signing.keystore" --ks-key-alias jggyn6194 \
  --ks-pass "pass word" --min-sdk-version 19 --in "$work/built.apk" --out "$work/plain.apk" 2>&1) \
  && fail "a password on the command line was taken"
grep -q "environment only" <<< "$said" || fail "a password on the command line: $said"
echo "PASS"
