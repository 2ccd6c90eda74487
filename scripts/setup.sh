#!/usr/bin/env bash
# Installs what building and testing Kadrel needs on Debian 12; does nothing when all is there.
#   scripts/setup.sh [PACKAGE...]          everything, and the packages named (screenshots.sh
#                                          asks for xdotool)
#   scripts/setup.sh --build-tools         only what the Windows builds need (test.sh starts
#                                          building while the rest installs)
#   scripts/setup.sh --test-tools          only the rest
set -euo pipefail

build_tools=(
  cmake ninja-build g++ file            # build tools
  googletest                            # GoogleTest sources, built with each compiler
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
)
test_tools=(
  clang libclang-rt-14-dev              # native fuzz targets (libFuzzer) and sanitizers
  wine wine64 fonts-wine                # runs the 64-bit Windows programs; its fonts (MS Sans Serif, Marlett)
  xvfb xauth x11-utils imagemagick      # virtual display, window checks and screenshots
  chromium                              # headless check of the run report's HTML page
  python3                               # checks of the release package (tests/release)
  qemu-system-x86 openssh-client        # the emulated machine, where the kernel runs no 32-bit code
  e2fsprogs                             # (scripts/wine10-vm.sh) and its disk image
)
case "${1:-}" in
  --build-tools) packages=("${build_tools[@]}") ;;
  --test-tools) packages=("${test_tools[@]}") ;;
  *) packages=("${build_tools[@]}" "${test_tools[@]}" "$@") ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
