// Test program of the dialogs: the support library's start-up (which names this program's
// settings key), then one application object for all cases.
#include "Application.h"
#include "TestRegistry.h"
#include "win/Startup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    StartVornUtil();
    RemoveSettingsKeys(AppName());
    int result = 0;
    {
        ui::Application application;
        application.SetTitle("Essais fenêtres");
        result = RUN_ALL_TESTS();
    }
    RemoveSettingsKeys(AppName());
    return result;
}
