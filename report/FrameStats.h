// Frame-rate figures of a set of samples. A sample stands for 10 frames shown at its raw
// rate, so it lasts 10 / raw seconds: every figure is weighted by time, not by sample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Recording.h"

namespace report {

// The time one sample stands for. A raw 0 means the ten frames took 20 seconds or more
// (rates under 0.5 frames per second round to 0): it counts for those 20 seconds, the least
// it can stand for, so that a stall weighs on the figures without an invented length.
double SampleSeconds(int32_t raw);

struct FrameStats {
    size_t samples = 0;
    double seconds = 0;  // time the samples stand for
    double meanFps = 0;  // all frames over all that time
    int32_t minFps = 0;
    int32_t maxFps = 0;
    int32_t lowFps = 0;  // the "1 % low": 1 % of the time runs at this rate or slower
    double secondsBelow30 = 0;
    double secondsBelow20 = 0;

    bool HasData() const { return samples > 0; }
};

// Collects raw rates, then works out their figures.
class FrameStatsBuilder {
public:
    void Add(int32_t raw) { raws_.push_back(raw); }
    void Add(const std::vector<Sample>& samples, size_t first, size_t count);
    FrameStats Finish();

private:
    std::vector<int32_t> raws_;
};

}  // namespace report
