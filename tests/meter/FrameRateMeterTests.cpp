// The frame-rate measurement, fed with report stamps: rates from intervals, the moving
// average of 15 values, pauses, and reports whose stamp is not later than the previous one.
// The cases give times in milliseconds; the meter takes microseconds.
#include "FrameRateMeter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t hour = 3'600'000;

// The report at nowMs, as the meter takes it.
bool Report(TFrameRateMeter& meter, std::int64_t nowMs, bool measureWhilePaused) {
    return meter.TakeFramesReport(nowMs * 1000, measureWhilePaused);
}
std::int64_t StampOf(std::int64_t ms) { return ms * 1000; }

// Sends reports every intervalMs from startMs; returns the time of the last one.
std::int32_t ReportEvery(TFrameRateMeter& meter, std::int32_t startMs, std::int32_t intervalMs,
                         int count, bool measureWhilePaused = true) {
    std::int32_t now = startMs;
    for (int i = 0; i < count; ++i) {
        now = startMs + i * intervalMs;
        Report(meter, now, measureWhilePaused);
    }
    return now;
}

TEST(FrameRateMeter, TheFirstReportOnlySetsTheStampTheSecondGivesTheFirstValue) {
    TFrameRateMeter meter;
    EXPECT_FALSE(Report(meter, 9 * hour, true));
    EXPECT_EQ(meter.lastStampUs, StampOf(9 * hour));
    EXPECT_EQ(meter.fpsLast10, 0);
    EXPECT_EQ(meter.fpsMoving15, 0);

    // 10 frames in 200 ms: 50 frames per second, and the whole history starts there.
    EXPECT_TRUE(Report(meter, 9 * hour + 200, true));
    EXPECT_EQ(meter.fpsLast10, 50);
    EXPECT_EQ(meter.fpsMoving15, 50);
    for (double value : meter.history)
        EXPECT_EQ(value, 50);
    EXPECT_EQ(meter.lastStampUs, StampOf(9 * hour + 200));
}

TEST(FrameRateMeter, AveragesTheLast15ValuesOldestFirst) {
    TFrameRateMeter meter;
    const std::int32_t last = ReportEvery(meter, hour, 200, 40);
    EXPECT_EQ(meter.fpsMoving15, 50);

    // One interval of 100 ms: 100 frames per second among fourteen values of 50.
    ASSERT_TRUE(Report(meter, last + 100, true));
    EXPECT_EQ(meter.fpsLast10, 100);
    EXPECT_DOUBLE_EQ(meter.fpsMoving15, (14 * 50 + 100) / 15.0);  // 53.33...
    EXPECT_EQ(meter.history[14], 100);
    EXPECT_EQ(meter.history[13], 50);

    // It moves down one place per value and leaves after 15 of them.
    std::int32_t now = last + 100;
    for (int i = 1; i <= 14; ++i) {
        now += 200;
        Report(meter, now, true);
        EXPECT_EQ(meter.history[14 - i], 100) << i;
        EXPECT_DOUBLE_EQ(meter.fpsMoving15, (14 * 50 + 100) / 15.0) << i;
    }
    Report(meter, now + 200, true);
    EXPECT_EQ(meter.fpsMoving15, 50);
}

// The order of the sum shows in the last bit, and there it decides the rounding that the
// digits and the recording show: after these intervals the oldest-first sum gives
// 43.499999999999993 (shown 43), where summing the shifted history newest first gives 43.5
// (shown 44).
TEST(FrameRateMeter, SumsTheHistoryOldestFirstBeforeTheNewValue) {
#if defined(__i386__) && !defined(__SSE2_MATH__)
    GTEST_SKIP() << "the x87 unit keeps the sum in extended precision: no order shows in the "
                    "last bit of a double there (the native and 64-bit builds check it)";
#endif
    TFrameRateMeter meter;
    std::int32_t now = hour;
    Report(meter, now, true);
    for (std::int32_t intervalMs : {250, 120, 160, 400, 240, 250}) {
        now += intervalMs;
        ASSERT_TRUE(Report(meter, now, true));
    }
    EXPECT_EQ(meter.fpsMoving15, 43.499999999999993);
    EXPECT_LT(meter.fpsMoving15, 43.5);
}

TEST(FrameRateMeter, AMinuteAwayWeighsOnTheNext15Values) {
    TFrameRateMeter meter;
    const std::int32_t last = ReportEvery(meter, 10 * hour, 200, 30);
    // The simulator comes back after a minute: 10 frames in 60 s.
    ASSERT_TRUE(Report(meter, last + 60'000, true));
    EXPECT_DOUBLE_EQ(meter.fpsLast10, 10000.0 / 60'000);
    const double withTheGap = (14 * 50 + 10000.0 / 60'000) / 15;
    EXPECT_DOUBLE_EQ(meter.fpsMoving15, withTheGap);
    ReportEvery(meter, last + 60'200, 200, 14);
    EXPECT_DOUBLE_EQ(meter.fpsMoving15, withTheGap);  // the 15th value, still in
    Report(meter, last + 60'000 + 15 * 200, true);
    EXPECT_EQ(meter.fpsMoving15, 50);
}

TEST(FrameRateMeter, AnUnshownPauseFreezesTheMeterAndLeavesNoLowValueAfterIt) {
    TFrameRateMeter meter;
    std::int32_t now = ReportEvery(meter, 14 * hour, 200, 20);
    const auto before = meter;

    // Five minutes of pause with reports going on: each only moves the stamp on.
    meter.paused = true;
    for (int i = 0; i < 5 * 60 * 5; ++i) {
        now += 200;
        EXPECT_FALSE(Report(meter, now, false));
    }
    EXPECT_EQ(meter.lastStampUs, StampOf(now));
    EXPECT_EQ(meter.history, before.history);
    EXPECT_EQ(meter.fpsLast10, before.fpsLast10);
    EXPECT_EQ(meter.fpsMoving15, before.fpsMoving15);

    // The first interval after it starts from the last report of the pause.
    meter.paused = false;
    ASSERT_TRUE(Report(meter, now + 200, false));
    EXPECT_EQ(meter.fpsLast10, 50);
    EXPECT_EQ(meter.fpsMoving15, 50);
}

TEST(FrameRateMeter, AShownPauseIsMeasuredAsUsual) {
    TFrameRateMeter meter;
    const std::int32_t last = ReportEvery(meter, 14 * hour, 200, 5);
    meter.paused = true;
    ASSERT_TRUE(Report(meter, last + 400, true));
    EXPECT_EQ(meter.fpsLast10, 25);
}

// Reports come a few milliseconds apart at high rates: the microseconds count.
TEST(FrameRateMeter, MeasuresIntervalsToTheMicrosecond) {
    TFrameRateMeter meter;
    // Ten frames at 144 frames per second: 69,444 µs apart.
    std::int64_t stamp = 5'000'000'000;
    meter.TakeFramesReport(stamp, true);
    for (int i = 0; i < 20; ++i) {
        stamp += 69'444;
        ASSERT_TRUE(meter.TakeFramesReport(stamp, true));
    }
    EXPECT_NEAR(meter.fpsLast10, 144.0, 0.001);
    EXPECT_NEAR(meter.fpsMoving15, 144.0, 0.001);
}

TEST(FrameRateMeter, AReportNotLaterThanThePreviousOneOnlySetsTheStamp) {
    struct Case {
        const char* name;
        std::int32_t previousMs;
        std::int32_t nowMs;
    };
    const Case cases[] = {
        {"same stamp", 15 * hour, 15 * hour},
        {"before the first report", -1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFrameRateMeter meter;
        meter.history.fill(40);
        meter.fpsLast10 = 40;
        meter.fpsMoving15 = 40;
        meter.lastStampUs = c.previousMs < 0 ? -1 : StampOf(c.previousMs);
        EXPECT_FALSE(Report(meter, c.nowMs, true));
        EXPECT_EQ(meter.lastStampUs, StampOf(c.nowMs));
        EXPECT_EQ(meter.fpsLast10, 40);
        EXPECT_EQ(meter.fpsMoving15, 40);
        // The next report measures from the new stamp.
        ASSERT_TRUE(Report(meter, c.nowMs + 250, true));
        EXPECT_EQ(meter.fpsLast10, 40);
    }
}

TEST(FrameRateMeter, HistoryIsFilledOnlyWhileItsFirstValueIsZero) {
    TFrameRateMeter meter;
    // As the window starts again: the first element cleared, the rest kept.
    meter.history.fill(80);
    meter.history[0] = 0;
    meter.lastStampUs = StampOf(1000);
    ASSERT_TRUE(Report(meter, 1200, true));
    EXPECT_EQ(meter.fpsMoving15, 50);

    TFrameRateMeter running;
    running.history.fill(80);
    running.lastStampUs = StampOf(1000);
    ASSERT_TRUE(Report(running, 1200, true));
    EXPECT_DOUBLE_EQ(running.fpsMoving15, (14 * 80 + 50) / 15.0);
}

}  // namespace
