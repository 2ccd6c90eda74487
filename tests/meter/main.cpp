// The meter's test program. Its application title differs from the program's, so that a
// Kadrel.exe started by the tests never takes this process for a running copy of itself.
// The support library starts first, as in the program: the main windows made in-process
// keep their settings under this program's own name, cleared by the tests.
#include "Application.h"
#include "MeterTestProgram.h"
#include "TestRegistry.h"
#include "win/Startup.h"

#include <gtest/gtest.h>

std::string KadrelProgramPath;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) KadrelProgramPath = argv[1];
    StartVornUtil();
    ui::Application application;
    application.SetTitle("Essais Kadrel");
    const int result = RUN_ALL_TESTS();
    RemoveSettingsKeys(AppName());
    return result;
}
