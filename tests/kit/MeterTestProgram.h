// What the meter's test program knows from its command line.
#pragma once

#include <string>

// The path of the Kadrel.exe to start, as the build passes it (empty when not given).
extern std::string KadrelProgramPath;
