// Version numbers from a file's version resource, and the program's version text for its
// window caption.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Major, minor, release, build.
using VersionNumbers = std::array<uint16_t, 4>;

// All four are 0 when the file has no version resource or it cannot be read.
VersionNumbers GetFileVersion(const std::string& fileName);

// "(<AppName> v1.2.3.1'234)" from the running program file, with count parts (kept within
// 1 to 4), each grouped by three with the user's thousands separator.
std::string VersionText(int32_t count);
