#!/usr/bin/env bash
# check-release-manifest.sh EXE: the 32-bit release carries as its manifest resource
# (type 24, id 1) Kadrel's identity for x86 and the two optional side-by-side dependencies
# that let it find the simulator's SimConnect.dll by its plain name. The release cannot
# run here, so the resource is cut out of the file's bytes and read as text.
set -euo pipefail
exe=$1
objdump=i686-w64-mingw32-objdump
fail() { echo "$exe: $*" >&2; exit 1; }

# Where the resource lies: the leaf under type 0x18, name 0x1 of the resource directory.
read -r rva size < <($objdump -p "$exe" | awk '
  /Type Table:/ && !typecol { typecol = -1 }
  /Entry: ID:/ {
    col = index($0, "Entry:"); id = $4; sub(",", "", id)
    if (typecol == -1) typecol = col
    if (col == typecol) { type = id; name = "" } else if (col == typecol + 2) name = id
  }
  /Leaf: Addr:/ && type == "0x000018" && name == "0x000001" {
    addr = $4; sub(",", "", addr); len = $6; sub(",", "", len); print addr, len; exit
  }') || true
[[ -n ${rva:-} ]] || fail "no manifest resource (type 24, id 1)"

# From a virtual address to a file offset, through the .rsrc section's header.
image_base=$($objdump -p "$exe" | awk '$1 == "ImageBase" { print $2 }')
read -r section_vma section_offset < <($objdump -h "$exe" | awk '$2 == ".rsrc" { print $4, $6 }')
offset=$(( rva - (0x$section_vma - 0x$image_base) + 0x$section_offset ))
manifest=$(dd if="$exe" iflag=skip_bytes,count_bytes skip=$offset count=$((size)) status=none |
  tr -d '\r' | sed 's/^[[:space:]]*//')

[[ $manifest == "<?xml "* ]] || fail "the manifest resource does not hold XML"
echo "$manifest" | grep -qxE '<assemblyIdentity type="win32" name="VornSoft\.Kadrel" version="[0-9]+(\.[0-9]+){3}" processorArchitecture="x86"/>' ||
  fail "the manifest does not identify Kadrel for x86"

dependency() {  # dependency NAME VERSION TOKEN: the exact lines of one optional dependency
  printf '%s\n' '<dependency optional="yes">' '<dependentAssembly>' \
    "<assemblyIdentity type=\"win32\" name=\"$1\" version=\"$2\" processorArchitecture=\"x86\" publicKeyToken=\"$3\"/>" \
    '</dependentAssembly>' '</dependency>'
}
for wanted in "Microsoft.VC80.DebugCRT|8.0.50608.0|1fc8b3b9a1e18e3b" \
              "Microsoft.FlightSimulator.SimConnect |10.0.60905.0|67c7c14424d61b5b"; do
  IFS='|' read -r name version token <<<"$wanted"
  [[ $manifest == *"$(dependency "$name" "$version" "$token")"* ]] ||
    fail "the manifest lacks the optional dependency on '$name' $version"
done
[[ $(grep -c 'Microsoft\.FlightSimulator\.SimConnect' <<<"$manifest") == 1 ]] ||
  fail "the manifest names the SimConnect assembly more than once"
echo "$exe: manifest holds Kadrel's x86 identity and both optional dependencies"
