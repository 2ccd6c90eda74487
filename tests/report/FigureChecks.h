// Checks on frame-rate figures shared by the tests of whole recordings.
#pragma once

#include <gtest/gtest.h>

#include "FrameStats.h"

// Every figure of a run that holds one rate only: the mean, the minimum and the lows.
inline void ExpectSteadyAt(const report::FrameStats& stats, double fps) {
    EXPECT_NEAR(stats.meanFps, fps, 1e-9);
    EXPECT_EQ(stats.minFps, fps);
    EXPECT_EQ(stats.p1Fps, fps);
    ASSERT_TRUE(stats.onePercentLowFps.has_value());
    EXPECT_NEAR(*stats.onePercentLowFps, fps, 1e-9);
    ASSERT_TRUE(stats.tenthPercentLowFps.has_value());
    EXPECT_NEAR(*stats.tenthPercentLowFps, fps, 1e-9);
}
