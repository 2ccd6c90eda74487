// Frame-rate figures of a set of samples. A sample stands for 10 frames of equal length
// shown at its raw rate, so it lasts 10 / raw seconds: the mean and the times below a rate
// are weighted by time, the lows are counted in frames, as benchmarking tools count them.
// Absences (the simulator away, see Absences.h) only add up their time: no figure sees them.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Recording.h"

namespace report {

inline constexpr int32_t FramesPerSample = 10;

// The time one sample stands for. A raw 0 means the ten frames took 20 seconds or more
// (rates under 0.5 frames per second round to 0): it counts for those 20 seconds, the least
// it can stand for, so that a stall weighs on the figures without an invented length.
double SampleSeconds(int32_t raw);

// Frames a segment needs for a low: the slowest 1 % (or 0.1 %) must be one frame at least.
inline constexpr size_t FramesForOnePercentLows = 100;
inline constexpr size_t FramesForTenthPercentLow = 1000;

struct FrameStats {
    size_t samples = 0;  // measured ones, absences aside
    double seconds = 0;  // time the measured samples stand for
    double meanFps = 0;  // all frames over all that time
    int32_t minFps = 0;
    int32_t maxFps = 0;
    // "P1": the rate that 99 % of the frames reach or beat.
    std::optional<double> p1Fps;
    // The slowest 1 % (0.1 %) of the frames: their number over the time they took.
    std::optional<double> onePercentLowFps;
    std::optional<double> tenthPercentLowFps;
    double secondsBelow30 = 0;
    double secondsBelow20 = 0;
    size_t absences = 0;
    double absentSeconds = 0;
    // The same by kind (AbsenceKind's order).
    struct Absences {
        size_t count = 0;
        double seconds = 0;
    };
    std::array<Absences, AbsenceKindCount> absencesByKind{};

    bool HasData() const { return samples > 0; }
    size_t Frames() const { return samples * FramesPerSample; }
};

// Collects raw rates and absences, then works out their figures. A raw rate is a whole
// number from 0 to the recording format's largest value, so past a few thousand samples
// the builder keeps a count per rate rather than every rate: its size stays bounded (40 kB)
// however many samples it is given. The counts are exact: only the sums of times are added
// in another order, which may change their last bits.
class FrameStatsBuilder {
public:
    void Add(int32_t raw);
    void AddAbsence(const SampleAbsence& absence);
    // A sample as a walk through a recording tells it (RunWalk.h): its rate, or its absence.
    void Add(const Sample& sample, const std::optional<SampleAbsence>& absence);
    FrameStats Finish();

private:
    std::vector<int32_t> raws_;     // while few
    std::vector<uint32_t> counts_;  // per raw rate, once raws_ would outgrow it
    std::array<FrameStats::Absences, AbsenceKindCount> absences_{};
};

}  // namespace report
