#!/usr/bin/env bash
# Makes the package a pilot downloads: builds the 32-bit release (build/win32, the tree
# scripts/test.sh also builds), lets CPack make Kadrel-<version>-win32.zip from the install
# rules (release/Package.cmake), checks that ZIP as CI does (test release_package: the
# programs, their imports against Windows 7, the texts' encoding) and copies it to the build
# folder. Prints the package's path and listing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
tree=$build/win32

"$root/scripts/setup.sh"

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DKADREL_TESTS=ON >/dev/null
# Only what the package holds: the programs and the texts, not the test programs.
cmake --build "$tree" --target release_files

# The check's set-up step makes the ZIP with CPack; the check opens it.
ctest --test-dir "$tree" -R '^release_package$' --output-on-failure --no-tests=error

name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$tree/CPackConfig.cmake")
[[ -n $name ]] || { echo "package.sh: no package name in $tree/CPackConfig.cmake" >&2; exit 1; }
package=$build/$name.zip
cp "$tree/tests/release/package/$name.zip" "$package"
echo "$package:"
cmake -E tar tvf "$package"
