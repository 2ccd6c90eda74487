#!/bin/sh
# full-disk.sh COMMAND...: runs COMMAND (the fault tests' full-disk case) with a small file
# system mounted for it, nearly full, named to it by KADREL_FULL_DISK_FOLDER (as a Windows
# path). Mounting needs the right to mount (root): without it the case is reported as
# skipped (exit code 77), never as passed.
set -u
folder=$(mktemp -d /tmp/kadrel-full-disk.XXXXXX) || exit 1
if ! mount -t tmpfs -o size=64k,mode=0777 kadrel-full-disk "$folder" 2>/dev/null; then
  rmdir "$folder"
  echo "full-disk.sh: cannot mount a file system here; the full-disk case is skipped"
  exit 77
fi
trap 'umount "$folder"; rmdir "$folder"' EXIT
# Filled to the last byte, then two pages (8 KB) given back: room for a few seconds of
# recording.
dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null
truncate -s -8192 "$folder/filler"
KADREL_FULL_DISK_FOLDER="Z:$(printf '%s' "$folder" | tr / '\\')\\" "$@"
