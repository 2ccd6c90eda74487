#!/bin/sh
# full-disk.sh COMMAND...: runs COMMAND (the fault tests' full-disk case) with a small file
# system, nearly full, named to it by KADREL_FULL_DISK_FOLDER (as a Windows path). Mounting
# needs the right to mount (root): without it the case is reported as skipped (exit code
# 77), never as passed.
#
# Wine's server opens the files, so the file system must be visible where the server runs.
# The Wine 10 root runs it in a mount namespace of its own, made when the session starts:
# there the file system must be mounted before, and scripts/test.sh does so, naming it by
# KADREL_FULL_DISK_MOUNT; this script then only fills it.
set -u
# Emptied and filled where it is mounted: in the emulated machine of scripts/wine10-vm.sh
# when the Windows tests run there.
where=""
if [ -n "${KADREL_FULL_DISK_MOUNT:-}" ]; then
  folder=$KADREL_FULL_DISK_MOUNT
  [ -n "${KADREL_WINE10_VM:-}" ] && where="$(dirname "$1")/wine10-enter.sh"
else
  case "$1" in
    *wine10*)
      echo "full-disk.sh: under Wine 10 the file system is mounted by scripts/test.sh; the full-disk case is skipped"
      exit 77 ;;
  esac
  folder=$(mktemp -d /tmp/kadrel-full-disk.XXXXXX) || exit 1
  if ! mount -t tmpfs -o size=64k,mode=0777 kadrel-full-disk "$folder" 2>/dev/null; then
    rmdir "$folder"
    echo "full-disk.sh: cannot mount a file system here; the full-disk case is skipped"
    exit 77
  fi
  trap 'umount "$folder"; rmdir "$folder"' EXIT
fi
# Filled to the last byte, then two pages (8 KB) given back: room for a few seconds of
# recording.
${where:+"$where"} sh -c 'rm -f "$0"/*; dd if=/dev/zero of="$0/filler" bs=4096 2>/dev/null
              truncate -s -8192 "$0/filler"' "$folder"
KADREL_FULL_DISK_FOLDER="Z:$(printf '%s' "$folder" | tr / '\\')\\" "$@"
