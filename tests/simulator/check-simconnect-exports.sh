#!/bin/sh
# check-simconnect-exports.sh DLL ARCH BINDING-SOURCE: our stand-in SimConnect.dll (ARCH
# i686 or x86_64) exports exactly the names of the program's binding table (read from
# BINDING-SOURCE), each undecorated as in the simulator's own library: no stdcall "@n"
# suffix, no leading underscore. Run on both architectures; the 32-bit one is not run.
set -eu
dll=$1 arch=$2 source=$3
exported=$($arch-w64-mingw32-objdump -p "$dll" |
  sed -n '/Ordinal\/Name Pointer/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
bound=$(sed -n 's/^[[:space:]]*ENTRY_POINT(\(SimConnect_[A-Za-z0-9]*\)),$/\1/p' "$source" | sort)
[ "$(echo "$bound" | wc -l)" -eq 65 ] || { echo "expected 65 names in $source" >&2; exit 1; }
if [ "$exported" != "$bound" ]; then
  echo "$dll exports differ from the binding table; it exports:" >&2
  echo "$exported" >&2
  exit 1
fi
echo "$dll: the 65 names, undecorated"
