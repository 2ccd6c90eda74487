// The frame-rate figures on small cases worked out by hand.
#include <gtest/gtest.h>

#include <initializer_list>

#include "FrameStats.h"

using namespace report;

namespace {

FrameStats StatsOf(std::initializer_list<std::pair<int32_t, int>> runs) {
    FrameStatsBuilder builder;
    for (const auto& [raw, count] : runs)
        for (int i = 0; i < count; ++i)
            builder.Add(raw);
    return builder.Finish();
}

}  // namespace

TEST(FrameStats, EachSampleStandsForTenFrames) {
    EXPECT_DOUBLE_EQ(SampleSeconds(10), 1.0);
    EXPECT_DOUBLE_EQ(SampleSeconds(40), 0.25);
    EXPECT_DOUBLE_EQ(SampleSeconds(10000), 0.001);
    EXPECT_DOUBLE_EQ(SampleSeconds(0), 20.0);  // ten frames in 20 s or more
}

TEST(FrameStats, MeanIsFramesOverTimeNotTheMeanOfTheRates) {
    // 10 frames in 1 s and 10 frames in 1/3 s: 20 frames in 4/3 s.
    const FrameStats stats = StatsOf({{10, 1}, {30, 1}});
    EXPECT_EQ(stats.samples, 2u);
    EXPECT_DOUBLE_EQ(stats.seconds, 4.0 / 3);
    EXPECT_DOUBLE_EQ(stats.meanFps, 15.0);
    EXPECT_EQ(stats.minFps, 10);
    EXPECT_EQ(stats.maxFps, 30);

    const FrameStats stall = StatsOf({{0, 1}, {20, 2}});  // 30 frames in 21 s
    EXPECT_DOUBLE_EQ(stall.seconds, 21.0);
    EXPECT_DOUBLE_EQ(stall.meanFps, 30.0 / 21);
    EXPECT_EQ(stall.minFps, 0);
}

TEST(FrameStats, OnePercentLowIsWeightedByTime) {
    const struct {
        const char* name;
        FrameStats stats;
        int32_t low;
    } cases[] = {
        // 1 s at 10 and 99 s at 100: the slow second is exactly 1 % of the time.
        {"exactly one per cent", StatsOf({{10, 1}, {100, 990}}), 10},
        // 0.5 s at 20 and 99.5 s at 100: half of the 1 % is slow, the rest runs at 100.
        {"under one per cent", StatsOf({{20, 1}, {100, 995}}), 100},
        // 2 s at 10 and 98 s at 100.
        {"over one per cent", StatsOf({{10, 2}, {100, 980}}), 10},
        // 2 samples of 502 are slow (0.4 %), but they last 0.8 s of 50.8 s (1.6 %):
        // counting samples instead of time would give 100.
        {"slow samples last longer", StatsOf({{25, 2}, {100, 500}}), 25},
        {"one rate", StatsOf({{60, 7}}), 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stats.lowFps, c.low);
    }
}

TEST(FrameStats, TimeBelowThirtyAndTwenty) {
    // 10 → 1 s, 19 → 10/19 s, 20 → 0.5 s, 29 → 10/29 s, 30 → 1/3 s, 50 → 0.2 s.
    const FrameStats stats = StatsOf({{10, 1}, {19, 1}, {20, 1}, {29, 1}, {30, 1}, {50, 1}});
    EXPECT_DOUBLE_EQ(stats.secondsBelow20, 1 + 10.0 / 19);
    EXPECT_DOUBLE_EQ(stats.secondsBelow30, 1 + 10.0 / 19 + 0.5 + 10.0 / 29);
    EXPECT_DOUBLE_EQ(stats.seconds, 1 + 10.0 / 19 + 0.5 + 10.0 / 29 + 1.0 / 3 + 0.2);
}

TEST(FrameStats, NoSampleNoFigures) {
    FrameStatsBuilder builder;
    const FrameStats stats = builder.Finish();
    EXPECT_FALSE(stats.HasData());
    EXPECT_EQ(stats.seconds, 0);
    EXPECT_EQ(stats.meanFps, 0);
}
