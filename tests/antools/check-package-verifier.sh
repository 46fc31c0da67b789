#!/usr/bin/env bash
# The package verifier and Debian's apksigner, each run as a process of its own, judge a table of
# packages alike: a good one from the package signer passes, and each one changed after signing is
# refused by both, ours naming the cause that the change plants.
# Usage: check-package-verifier.sh APP_DIR WORK_DIR   (APP_DIR holds antools/)
set -euo pipefail
source "$(dirname "$0")/signing-fixture.sh"
rm -rf "$work"
mkdir -p "$work/cases"
make_built_package "$work"
make_keystore "$work/signing.keystore"
make_keystore "$work/other.keystore"
export SIGNER_PASSWORD="pass word"
# sign_all KEYSTORE OUT: v1, v2 and v3 by the package signer, as the build signs.
sign_all() {
  cp "$work/built.apk" "$work/in.apk"
  "$java" -jar "$antools/lib/packagesigner.jar" --ks "$1" --ks-key-alias jggyn6194 --ks-pass env:SIGNER_PASSWORD \
    --min-sdk-version 19 --in "$work/in.apk" --out "$2"
}
sign_all "$work/signing.keystore" "$work/cases/good.apk"
sign_all "$work/other.keystore" "$work/other.apk"
openssl pkcs12 -in "$work/signing.keystore" -nocerts -nodes -passin "pass:$SIGNER_PASSWORD" -out "$work/signing.pem" 2>/dev/null

python3 - "$work/cases" "$work/other.apk" "$work/signing.pem" <<'PY'
import hashlib, struct, subprocess, sys, zipfile, zlib
cases, other, signing_key = sys.argv[1:4]
good = f"{cases}/good.apk"
data = bytes(open(good, "rb").read())
package = zipfile.ZipFile(good)
end_record = data.rfind(b"PK\x05\x06")
directory = struct.unpack_from("<I", data, end_record + 16)[0]
block = directory - struct.unpack_from("<Q", data, directory - 24)[0] - 8
entries_end = max(i.header_offset for i in package.infolist())
entries_end = next(i for i in package.infolist() if i.header_offset == entries_end)
name_length, extra_length = struct.unpack_from("<HH", data, entries_end.header_offset + 26)
entries_end = entries_end.header_offset + 30 + name_length + extra_length + entries_end.compress_size

def write(name, content):
    open(f"{cases}/{name}.apk", "wb").write(content)

def data_at(name, fraction=0.5):
    info = package.getinfo(name)
    name_length, extra_length = struct.unpack_from("<HH", data, info.header_offset + 26)
    return info.header_offset + 30 + name_length + extra_length + int(info.compress_size * fraction)

def flipped(*places):
    changed = bytearray(data)
    for at in places:
        changed[at] ^= 0x01
    return changed

def scheme_value(scheme_id):
    """Where a scheme's value lies in the signing block: its one signer's signed data starts 8 bytes in."""
    at = block + 8
    while True:
        length, pair_id = struct.unpack_from("<QI", data, at)
        if pair_id == scheme_id:
            return at + 12
        at += 8 + length

def signed_digest(scheme_id):
    """Where the first content digest lies in a scheme's signed data: after seven 32-bit fields."""
    return scheme_value(scheme_id) + 4 * 7

write("stored-entry", flipped(data_at("pkg/p3.jpg")))
# The same change with both CRCs mended: only the v1 and v2/v3 digests can tell.
mended = flipped(data_at("pkg/p3.jpg"))
info = package.getinfo("pkg/p3.jpg")
start = data_at("pkg/p3.jpg", 0)
crc = zlib.crc32(mended[start:start + info.compress_size])
struct.pack_into("<I", mended, info.header_offset + 14, crc)
record = next(at for at in range(directory, end_record) if data[at:at + 4] == b"PK\x01\x02"
              and data[at + 46:at + 46 + len(b"pkg/p3.jpg")] == b"pkg/p3.jpg")
struct.pack_into("<I", mended, record + 16, crc)
write("stored-entry-crc-mended", mended)
write("deflated-entry", flipped(data_at("pkg/c5.txt")))
write("central-directory", flipped(directory + 4))
write("v2-signed-data", flipped(signed_digest(0x7109871a)))
write("v3-signed-data", flipped(signed_digest(0xf05368c0)))
write("manifest", flipped(data_at("META-INF/MANIFEST.MF")))
signature_file = next(i.filename for i in package.infolist() if i.filename.endswith(".SF"))
write("signature-file", flipped(data_at(signature_file)))
assert block > entries_end, "the signer left no padding before the signing block"
write("padding", flipped(entries_end))
# v2 and v3 cut out, v1 with its "X-Android-APK-Signed: 2, 3" left as it is.
stripped = bytearray(data[:entries_end] + data[directory:])
struct.pack_into("<I", stripped, len(stripped) - (len(data) - end_record) + 16, entries_end)
write("v2-v3-stripped", stripped)

def content_digest(apk):
    """The chunked SHA-256 of the entries, the central directory and the end record naming the block."""
    end = bytearray(apk[end_record:])
    struct.pack_into("<I", end, 16, block)
    chunks = [section[at:at + (1 << 20)] for section in (apk[:block], apk[directory:end_record], bytes(end))
              for at in range(0, len(section), 1 << 20)]
    digests = b"".join(hashlib.sha256(b"\xa5" + struct.pack("<I", len(c)) + c).digest() for c in chunks)
    return hashlib.sha256(b"\x5a" + struct.pack("<I", len(chunks)) + digests).digest()

def resign(apk, scheme_id):
    """Puts the package's content digest into a scheme's signed data and signs that again with the build's key."""
    at = signed_digest(scheme_id)
    apk[at:at + 32] = content_digest(apk)
    signed_data = scheme_value(scheme_id) + 8
    signed_length = struct.unpack_from("<I", apk, signed_data)[0]
    signed = bytes(apk[signed_data + 4:signed_data + 4 + signed_length])
    signature = subprocess.run(["openssl", "dgst", "-sha256", "-sign", signing_key], input=signed,
                               capture_output=True, check=True).stdout
    # The signatures follow the signed data (v3: and its two levels): one list, one signature.
    signatures = signed_data + 4 + signed_length + (8 if scheme_id == 0xf05368c0 else 0)
    apk[signatures + 16:signatures + 16 + len(signature)] = signature

# v1 by another key: that signer's signature block in place of ours (over the same signature file),
# then v2 and v3 made good again with the build's key over the changed entries.
theirs = zipfile.ZipFile(other)
block_name = next(i.filename for i in package.infolist() if i.filename.endswith(".RSA"))
def record_span(apk, zip_file, name):
    info = zip_file.getinfo(name)
    name_length, extra_length = struct.unpack_from("<HH", apk, info.header_offset + 26)
    return info.header_offset, info.header_offset + 30 + name_length + extra_length + info.compress_size
other_data = open(other, "rb").read()
ours_start, ours_end = record_span(data, package, block_name)
their_start, their_end = record_span(other_data, theirs, block_name)
shift = (their_end - their_start) - (ours_end - ours_start)
mixed = bytearray(data[:ours_start] + other_data[their_start:their_end] + data[ours_end:entries_end])
mixed += bytes(block - len(mixed)) + data[block:]
at = directory
while mixed[at:at + 4] == b"PK\x01\x02":
    name_length, extra_length, comment_length = struct.unpack_from("<HHH", mixed, at + 28)
    name = bytes(mixed[at + 46:at + 46 + name_length]).decode()
    if name == block_name:
        their_record = other_data.index(b"PK\x01\x02", other_data.rfind(b"PK\x05\x06") - 4096)
        while other_data[their_record + 46:their_record + 46 + name_length] != name.encode():
            their_record = other_data.index(b"PK\x01\x02", their_record + 4)
        mixed[at + 16:at + 28] = other_data[their_record + 16:their_record + 28]
    offset = struct.unpack_from("<I", mixed, at + 42)[0]
    if offset > ours_start:
        struct.pack_into("<I", mixed, at + 42, offset + shift)
    at += 46 + name_length + extra_length + comment_length
resign(mixed, 0x7109871a)
resign(mixed, 0xf05368c0)
write("v1-by-another-key", mixed)

write("truncated", data[:len(data) // 2])
write("entry-added", data)
with zipfile.ZipFile(f"{cases}/entry-added.apk", "a") as added:
    added.writestr("pkg/added.txt", "not signed")
PY

# case | what our verifier says when it refuses it (empty: it passes)
cases=(
  "good|"
  "stored-entry|pkg/p3.jpg is damaged"
  "stored-entry-crc-mended|pkg/p3.jpg is not the data the v1 signature signed"
  "deflated-entry|pkg/c5.txt"
  "central-directory|not those the v2 signature signed"
  "v2-signed-data|the v2 signature does not verify"
  "v3-signed-data|the v3 signature does not verify"
  "manifest|META-INF/MANIFEST.MF"
  "signature-file|.SF"
  "padding|bytes that no entry names lie after the last entry"
  "v2-v3-stripped|no signing block"
  "truncated|it has no end record"
  "entry-added|bytes that no entry names lie before pkg/added.txt"
  "v1-by-another-key|not made with one certificate"
)
for row in "${cases[@]}"; do
  name=${row%%|*}
  expected=${row#*|}
  apk=$work/cases/$name.apk
  [ -f "$apk" ] || fail "$name: no such package was made"
  apksigner_status=0
  apksigner verify --min-sdk-version 19 "$apk" >/dev/null 2>&1 || apksigner_status=$?
  ours_status=0
  said=$("$java" -jar "$antools/lib/packageverifier.jar" --min-sdk-version 19 "$apk" 2>&1) || ours_status=$?
  if [ -z "$expected" ]; then
    [ "$apksigner_status" = 0 ] || fail "$name: apksigner refuses it"
    [ "$ours_status" = 0 ] || fail "$name: refused: $said"
  else
    [ "$apksigner_status" != 0 ] || fail "$name: apksigner accepts it, so the case shows nothing"
    [ "$ours_status" = 1 ] || fail "$name: accepted ($ours_status): $said"
    grep -qF -- "$expected" <<< "$said" || fail "$name: refused for another cause: $said"
  fi
  echo "ok: $name"
done
echo "PASS"
