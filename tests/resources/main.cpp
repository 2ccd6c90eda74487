// resources_tests KADREL.EXE RELEASE-MANIFEST: checks the resources built into the program
// file, and that Wine accepts the release's manifest.
#include <gtest/gtest.h>

#include <cstdio>

#include "TestArgs.h"

std::string g_programFile;
std::string g_releaseManifest;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: resources_tests KADREL.EXE RELEASE-MANIFEST\n");
        return 2;
    }
    g_programFile = argv[1];
    g_releaseManifest = argv[2];
    return RUN_ALL_TESTS();
}
