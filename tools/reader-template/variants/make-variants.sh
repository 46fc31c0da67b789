#!/usr/bin/env bash
# Writes the reader's Chinese variant tables into a folder: s2t.variants (simplified to
# traditional) and t2s.variants (the reverse), compacted from OpenCC's dictionaries as Debian
# packages them (libopencc1.1's .ocd2 files, read with opencc_dict of the package opencc).
# Usage: make-variants.sh OUTPUT_FOLDER   (OPENCC_DATA overrides /usr/share/opencc)
set -euo pipefail
out=$1
data=${OPENCC_DATA:-/usr/share/opencc}
here=$(cd "$(dirname "$0")" && pwd)
command -v opencc_dict > /dev/null || { echo "make-variants: opencc_dict is missing (Debian package opencc)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dictionary in STPhrases STCharacters TSPhrases TSCharacters; do
  [ -f "$data/$dictionary.ocd2" ] || { echo "make-variants: $data/$dictionary.ocd2 is missing (Debian package libopencc1.1)" >&2; exit 1; }
  opencc_dict -i "$data/$dictionary.ocd2" -o "$work/$dictionary.txt" -f ocd2 -t text
done
mkdir -p "$out"
python3 "$here/compact-variants.py" "$out/s2t.variants" "$work/STPhrases.txt" "$work/STCharacters.txt"
python3 "$here/compact-variants.py" "$out/t2s.variants" "$work/TSPhrases.txt" "$work/TSCharacters.txt"
