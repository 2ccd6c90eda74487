// resources_tests KADREL.EXE RELEASE-MANIFEST RAPPORT.EXE RAPPORT-RELEASE-MANIFEST: checks
// the resources built into both program files, and that Wine accepts the releases'
// manifests.
#include <gtest/gtest.h>

#include <cstdio>

#include "StartedProgram.h"
#include "TestArgs.h"

std::string g_programFile;
std::string g_releaseManifest;
std::string g_reportProgramFile;
std::string g_reportReleaseManifest;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: resources_tests KADREL.EXE RELEASE-MANIFEST RAPPORT.EXE "
                     "RAPPORT-RELEASE-MANIFEST\n");
        return 2;
    }
    g_programFile = testkit::WindowsPath(argv[1]);
    g_releaseManifest = testkit::WindowsPath(argv[2]);
    g_reportProgramFile = testkit::WindowsPath(argv[3]);
    g_reportReleaseManifest = testkit::WindowsPath(argv[4]);
    return RUN_ALL_TESTS();
}
