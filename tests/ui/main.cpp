// The toolkit's test program: one application object for all cases, as in a real program.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ui::Application application;
    application.SetTitle("Essais ui");
    return RUN_ALL_TESTS();
}
