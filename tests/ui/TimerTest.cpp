// Window timers fire on the message loop while enabled, and may be destroyed by their own
// handler.
#include "TestWindows.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>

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

TEST(Timer, AHandlerMayDestroyItsTimerEvenFromANestedMessageLoop) {
    // The timer lives in storage the test owns: once destroyed, the storage is painted
    // over, and any write the tick makes on its way out would show.
    constexpr unsigned char paint = 0xA5;
    alignas(ui::Timer) unsigned char storage[sizeof(ui::Timer)];
    auto* timer = new (storage) ui::Timer;
    bool destroyed = false;
    int capturedByTheHandler = 42;  // the running handler's own state must stay usable
    timer->OnTimer = [&, capturedByTheHandler] {
        // A nested loop, as an error box shown by the handler runs; the timer goes meanwhile.
        uitest::PumpUntil(
            [&] {
                if (!destroyed) {
                    timer->~Timer();
                    std::fill(std::begin(storage), std::end(storage), paint);
                    destroyed = true;
                }
                return true;
            },
            1000);
        EXPECT_EQ(capturedByTheHandler, 42);
    };
    timer->SetInterval(10);
    timer->SetEnabled(true);
    ASSERT_TRUE(uitest::PumpUntil([&] { return destroyed; }));
    uitest::PumpPending();
    EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage),
                            [](unsigned char byte) { return byte == paint; }))
        << "the tick wrote into the destroyed timer";
}

}  // namespace
