// The fault tests' program: Kadrel.exe, given on the command line, against the stand-in
// simulator, with faults injected from outside. No window of this program carries
// Kadrel's title, so a Kadrel.exe started here never takes it for a running copy.
#include "MeterTestProgram.h"

#include <gtest/gtest.h>

std::string KadrelProgramPath;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) KadrelProgramPath = argv[1];
    return RUN_ALL_TESTS();
}
