// Window timers fire on the message loop while enabled.
#include "TestWindows.h"
#include "Timer.h"

#include <gtest/gtest.h>

namespace {

TEST(Timer, FiresWhileEnabled) {
    ui::Timer timer;
    EXPECT_FALSE(timer.Enabled());
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    timer.SetInterval(15);
    timer.SetEnabled(true);
    EXPECT_TRUE(uitest::PumpUntil([&] { return ticks == 3; }));
    EXPECT_FALSE(timer.Enabled());
}

}  // namespace
