// Paths handed to resources_tests on its command line (see main.cpp), as Windows paths.
#pragma once
#include <string>

// The program files under test (Kadrel.exe and KadrelRapport.exe of this build).
extern std::string g_programFile;
extern std::string g_reportProgramFile;
// The 32-bit releases' manifests as CMake wrote them out (the releases cannot run here).
extern std::string g_releaseManifest;
extern std::string g_reportReleaseManifest;
