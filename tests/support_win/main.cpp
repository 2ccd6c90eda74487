// Test program of the Windows half of the support library. The start-up runs first, as in
// the program itself: it names this program's settings key, which the settings tests use.
#include <gtest/gtest.h>

#include "win/Startup.h"
#include "TestRegistry.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    StartVornUtil();
    const int result = RUN_ALL_TESTS();
    RemoveSettingsKeys(AppName());
    return result;
}
