// The simulator link's test program: one application object for all cases, since the
// session places its controls on a form and runs on the message loop.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ui::Application application;
    application.SetTitle("Essais simlink");
    return RUN_ALL_TESTS();
}
