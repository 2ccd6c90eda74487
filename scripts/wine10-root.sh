#!/usr/bin/env bash
# Prepares, once, a small Debian root file system holding Wine 10 built in its new WoW64
# mode, which runs 32-bit Windows programs without any 32-bit Linux library. Debian 12's
# Wine cannot start the 32-bit build on this kernel, and the 32-bit build is the one pilots
# run. The root is kept in a fixed cache folder and reused; it is made again when missing or
# when it no longer answers. Prints the root's path on its last line.
#
#   scripts/wine10-root.sh          makes the root when needed, prints its path
#   KADREL_WINE10_ROOT=DIR          another cache folder
#
# The base is Debian 13, whose own Wine lacks the 32-bit side; wine, wine64 and libwine come
# from Debian's development suite. The root also holds what makes it bootable as the emulated
# machine of scripts/wine10-vm.sh (a kernel, sshd, a virtual display), for kernels that run no
# 32-bit code. Needs root, or sudo, as the package installs do.
set -euo pipefail

root=${KADREL_WINE10_ROOT:-/var/cache/kadrel/wine10-root}
# Changing what the root holds: change this too, so that an older root is made again.
recipe="wine10-root 2: trixie + wine wine64 libwine fonts-wine from sid + vm: kernel initramfs-tools sshd xvfb"

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

root_answers() {
  [[ -f "$root/.kadrel-recipe" ]] && [[ "$(cat "$root/.kadrel-recipe")" == "$recipe" ]] &&
    KADREL_WINE10_ROOT=$root "$(dirname "$0")/wine10-enter.sh" wine --version >/dev/null 2>&1
}

if root_answers; then
  echo "$root"
  exit 0
fi

# Never delete through a mount that a run left behind.
if findmnt -rno TARGET | grep -q "^$root/"; then
  echo "wine10-root: something is still mounted below $root; not touching it" >&2
  exit 1
fi

# The same Debian mirror as this machine's own package sources.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(CODENAME)' |
         awk '$2 !~ /security|updates|backports/ { print $1; exit }')
[[ -n "$mirror" ]] || { echo "wine10-root: no Debian mirror in the package sources" >&2; exit 1; }

command -v mmdebstrap >/dev/null || {
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
}

echo "wine10-root: making $root (a few minutes, once)" >&2
$sudo rm -rf --one-file-system "$root"
$sudo mkdir -p "$(dirname "$root")"
partial="$root.partial"
$sudo rm -rf --one-file-system "$partial"
# The development suite's Release file may be past its validity date on the mirror.
$sudo mmdebstrap --variant=apt --quiet \
  --aptopt='Acquire::Check-Valid-Until "false"' \
  --aptopt='APT::Install-Recommends "false"' \
  --customize-hook='chroot "$1" apt-get update -qq' \
  --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -t sid wine wine64 libwine fonts-wine >/dev/null' \
  --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq linux-image-amd64 initramfs-tools openssh-server xvfb x11-utils iproute2 mount kmod >/dev/null' \
  --customize-hook='chroot "$1" apt-get clean' \
  trixie "$partial" "deb $mirror trixie main" "deb $mirror sid main" >&2
echo "$recipe" | $sudo tee "$partial/.kadrel-recipe" >/dev/null
$sudo mv "$partial" "$root"
root_answers || { echo "wine10-root: Wine does not start in $root" >&2; exit 1; }
echo "$root"
