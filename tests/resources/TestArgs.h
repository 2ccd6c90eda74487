// Paths handed to resources_tests on its command line (see main.cpp).
#pragma once
#include <string>

// The program file under test (Kadrel.exe of this build).
extern std::string g_programFile;
// The 32-bit release's manifest as CMake wrote it out (the release itself cannot run here).
extern std::string g_releaseManifest;
