// The meter's test program. Its application title differs from the program's, so that a
// Kadrel.exe started by the tests never takes this process for a running copy of itself.
#include "Application.h"
#include "MeterTestProgram.h"

#include <gtest/gtest.h>

std::string KadrelProgramPath;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) KadrelProgramPath = argv[1];
    ui::Application application;
    application.SetTitle("Essais Kadrel");
    return RUN_ALL_TESTS();
}
