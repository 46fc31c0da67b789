#!/usr/bin/env bash
# A folder the build writes to that is full or read-only is named as such, in the interface
# language, whether the build's own check finds it before the long work or a tool runs out of room
# on the way; nothing of the build stays behind. The folders are small file systems of their own,
# so this check needs the superuser; elsewhere it is skipped (exit 77).
# Usage: check-cli-folder-causes.sh FOLVANE FAKE_TOOL WORK_DIR
set -euo pipefail
source "$(dirname "$0")/fake-app-setup.sh"

mounts=()
mount_small() {  # mount_small FOLDER SIZE [ro]
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2${3:+,$3}" tmpfs "$1" || return 1
  mounts+=("$1")
}
unmount_all() {
  for folder in "${mounts[@]}"; do umount "$folder" 2>/dev/null || true; done
}
trap unmount_all EXIT
if [ "$(id -u)" != 0 ] || ! mount_small "$work/probe" 64k; then
  echo "SKIP: needs the superuser to mount small file systems"
  exit 77
fi

# named NAME TEXT: the last row's message holds TEXT.
named() {
  grep -qF -- "$2" "$work/out.txt" || fail "$1: no \"$2\" in: $(cat "$work/out.txt")"
}

mkdir -p "$app/book"
mount_small "$app/book" 64k
row "book/ too small for the books" disk_full
named "book/ too small" "磁盘空间不足，无法写入文件夹。请腾出空间后重新生成：$app/book"
umount "$app/book"

mount_small "$app/book" 1m ro
row "book/ read-only" read_only
named "book/ read-only" "文件夹不可写入（只读或没有权限）：$app/book"
umount "$app/book"

mkdir -p "$work/small-cache"
mount_small "$work/small-cache" 256k
row "staging full" disk_full XDG_CACHE_HOME="$work/small-cache"
named "staging full" "$work/small-cache/folvane"

# --out onto a full disk: the move is refused as disk_full, naming the folder; nothing stands
# under the package's name there, and no temporary is left.
mount_small "$work/out" 64k
head -c $((64 << 10)) /dev/urandom > "$work/out/filler" 2>/dev/null || true
status=0
"$folvane" --build "$project" --app-dir "$app" --json --out "$work/out" > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" = 1 ] || fail "--out full: exit $status: $(cat "$work/err.txt")"
python3 - "$work/out.txt" "$work/out/" <<'PY' || fail "--out full: $(cat "$work/out.txt")"
import json, sys
result = json.loads(open(sys.argv[1]).read())
assert result["ok"] is False and result["cause"] == "disk_full" and sys.argv[2] in result["error"], result
PY
[ "$(ls -A "$work/out")" = filler ] || fail "--out full: left in the output folder: $(ls -A "$work/out")"
umount "$work/out"

# Room enough for the check before the long work, not for the packer's scratch files beside the
# package: it runs out of room, and the message says so in the interface language.
head -c $((48 << 20)) /dev/urandom > "$work/books/one.epub"
mount_small "$app/book" 65m
row "book/ fills up while packing" disk_full FAKE_PACKER_SCRATCH=$((80 << 20))
named "book/ fills up" "打包安装包失败"
named "book/ fills up" "磁盘空间不足。请腾出空间后重新生成。"
echo "PASS"
