#!/usr/bin/env bash
# wine10-enter.sh COMMAND [ARG...]: runs COMMAND inside the Wine 10 root that
# scripts/wine10-root.sh prepares (KADREL_WINE10_ROOT, default /var/cache/kadrel/wine10-root),
# in the current folder and with the current environment.
#
# The root sees this machine's /proc, /dev, /sys, /tmp (the X server's socket, the tests'
# temporary folders) and the source and build folders at their own paths, so paths mean the
# same inside and out. The mounts are made in a mount namespace of the command's own: they
# end with it and never show on the host, so nothing is left to unmount after a failed run.
# Needs root, or sudo, as the package installs do.
#
# When KADREL_WINE10_VM names a session of scripts/wine10-vm.sh, the command runs in that
# emulated machine instead, by ssh, with its display and the caller's Wine, Kadrel,
# GoogleTest and locale variables (Wine names files in the locale's character set); the
# machine sees the same folders at the same paths.
set -euo pipefail

if [[ -n ${KADREL_WINE10_VM:-} ]]; then
  settings=(DISPLAY=:0)
  while IFS= read -r name; do settings+=("$name=${!name}"); done < <(
    compgen -e | grep -E '^(WINE|KADREL_|GTEST_|LC_)|^LANG(UAGE)?$')
  exec ssh -F "$KADREL_WINE10_VM/ssh_config" kadrel-vm -- \
    "cd $(printf '%q' "$PWD") && exec env $(printf '%q ' "${settings[@]}" "$@")"
fi

root=${KADREL_WINE10_ROOT:-/var/cache/kadrel/wine10-root}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KADREL_BUILD_DIR:-$source_dir/build}

shares=(/dev /sys /tmp "$source_dir")
case "$build_dir/" in "$source_dir"/*) ;; *) shares+=("$build_dir") ;; esac

# The mounts, then the command as the caller, in the caller's folder.
inside='
root=$1 user=$2 folder=$3; shift 3
mount -t proc proc "$root/proc"
while [ "$1" != -- ]; do
  mkdir -p "$root$1" && mount --rbind "$1" "$root$1"
  shift
done
shift
exec chroot --userspec="$user" "$root" /bin/sh -c "cd \"\$0\" && exec \"\$@\"" "$folder" "$@"
'
user="$(id -u):$(id -g)"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo --preserve-env)
exec "${sudo[@]}" unshare --mount --propagation private \
  sh -c "$inside" sh "$root" "$user" "$PWD" "${shares[@]}" -- "$@"
