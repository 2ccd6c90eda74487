#!/bin/sh
# check-exe.sh EXE ARCH: the program file is a Windows GUI program for ARCH (i686 or x86_64)
# that needs no MinGW runtime DLL beside it.
set -eu
exe=$1 arch=$2
kind=$(file -b "$exe")
case $arch in
  i686) want="PE32 executable (GUI) Intel 80386" ;;
  x86_64) want="PE32+ executable (GUI) x86-64" ;;
  *) echo "unknown architecture $arch" >&2; exit 2 ;;
esac
case $kind in
  "$want"*) ;;
  *) echo "$exe: expected '$want', file says '$kind'" >&2; exit 1 ;;
esac
dlls=$($arch-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
if echo "$dlls" | grep -qiE 'libgcc|libstdc|libwinpthread|mingw'; then
  echo "$exe needs MinGW DLLs:" $dlls >&2; exit 1
fi
echo "$exe: $kind; imports:" $dlls
