// The report program's test program. Its desktop folder is a temporary folder of its own:
// the value the start-up reads is pointed there while the start-up runs, then put back.
#include "ReportWinTesting.h"
#include "TestRegistry.h"
#include "win/Startup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    reporttest::TemporaryFolder desktop("bureau");
    {
        DesktopOverride testDesktop(desktop.Path());
        StartVornUtil();
    }
    const int result = RUN_ALL_TESTS();
    RemoveSettingsKeys(AppName());
    return result;
}
