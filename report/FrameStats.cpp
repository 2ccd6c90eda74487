// Time-weighted frame-rate figures. The mean is total frames over total time, which is what
// a pilot sees on screen; a mean of the rates would give a short fast stretch as much weight
// as a long slow one.
#include "FrameStats.h"

#include <algorithm>

namespace report {
namespace {

constexpr double FramesPerSample = 10;
constexpr double StallSeconds = 20;  // the least time a raw 0 stands for

}  // namespace

double SampleSeconds(int32_t raw) { return raw > 0 ? FramesPerSample / raw : StallSeconds; }

void FrameStatsBuilder::Add(const std::vector<Sample>& samples, size_t first, size_t count) {
    for (size_t i = first; i < first + count && i < samples.size(); ++i)
        raws_.push_back(samples[i].raw);
}

FrameStats FrameStatsBuilder::Finish() {
    FrameStats stats;
    if (raws_.empty()) return stats;
    std::sort(raws_.begin(), raws_.end());

    stats.samples = raws_.size();
    stats.minFps = raws_.front();
    stats.maxFps = raws_.back();
    for (const int32_t raw : raws_) {
        const double seconds = SampleSeconds(raw);
        stats.seconds += seconds;
        if (raw < 30) stats.secondsBelow30 += seconds;
        if (raw < 20) stats.secondsBelow20 += seconds;
    }
    stats.meanFps = stats.samples * FramesPerSample / stats.seconds;

    // Slowest first: the rate at which the time walked through reaches 1 % of the whole.
    // The small allowance keeps rounding in the running sum from passing an exact 1 %.
    const double onePercent = stats.seconds / 100 * (1 - 1e-9);
    double walked = 0;
    stats.lowFps = raws_.back();
    for (const int32_t raw : raws_) {
        walked += SampleSeconds(raw);
        if (walked >= onePercent) {
            stats.lowFps = raw;
            break;
        }
    }
    raws_.clear();
    return stats;
}

}  // namespace report
