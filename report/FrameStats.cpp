// Frame-rate figures. The mean is total frames over total time, which is what a pilot sees
// on screen; a mean of the rates would give a short fast stretch as much weight as a long
// slow one. The lows walk through the frames from the slowest, ten frames per sample.
#include "FrameStats.h"

#include <algorithm>

namespace report {
namespace {

constexpr double StallSeconds = 20;  // the least time a raw 0 stands for

// The slowest share of the frames of sorted (slowest first): the rate of the frame at that
// share (a percentile), and the number of those frames over their time (a low average).
// A fraction of a frame at the border counts for its fraction.
struct SlowestFrames {
    double percentileFps = 0;
    double averageFps = 0;
};

SlowestFrames Slowest(const std::vector<int32_t>& sorted, size_t frames, size_t perShare) {
    SlowestFrames slowest;
    // The frame at index frames / perShare (from 0, slowest first) is the one that 99 %
    // (99.9 %) of the frames reach or beat.
    const size_t percentileFrame = frames / perShare;
    slowest.percentileFps = sorted[percentileFrame / FramesPerSample];

    const double wanted = static_cast<double>(frames) / static_cast<double>(perShare);
    double taken = 0, seconds = 0;
    for (const int32_t raw : sorted) {
        const double take = std::min<double>(FramesPerSample, wanted - taken);
        taken += take;
        seconds += take * SampleSeconds(raw) / FramesPerSample;
        if (taken >= wanted) break;
    }
    slowest.averageFps = wanted / seconds;
    return slowest;
}

}  // namespace

double SampleSeconds(int32_t raw) { return raw > 0 ? FramesPerSample / double(raw) : StallSeconds; }

void FrameStatsBuilder::AddAbsence(double seconds) {
    ++absences_;
    absentSeconds_ += seconds;
}

void FrameStatsBuilder::Add(const Recording& recording, size_t first, size_t count) {
    const size_t end = std::min(first + count, recording.samples.size());
    auto absence =
        std::lower_bound(recording.absences.begin(), recording.absences.end(), first,
                         [](const Absence& a, size_t sample) { return a.sample < sample; });
    for (size_t i = first; i < end; ++i) {
        if (absence != recording.absences.end() && absence->sample == i) {
            AddAbsence(absence->seconds);
            ++absence;
        } else {
            raws_.push_back(recording.samples[i].raw);
        }
    }
}

FrameStats FrameStatsBuilder::Finish() {
    FrameStats stats;
    stats.absences = absences_;
    stats.absentSeconds = absentSeconds_;
    absences_ = 0;
    absentSeconds_ = 0;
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
    stats.meanFps = static_cast<double>(stats.Frames()) / stats.seconds;

    if (stats.Frames() >= FramesForOnePercentLows) {
        const SlowestFrames onePercent = Slowest(raws_, stats.Frames(), 100);
        stats.p1Fps = onePercent.percentileFps;
        stats.onePercentLowFps = onePercent.averageFps;
    }
    if (stats.Frames() >= FramesForTenthPercentLow)
        stats.tenthPercentLowFps = Slowest(raws_, stats.Frames(), 1000).averageFps;
    raws_.clear();
    return stats;
}

}  // namespace report
