// Absences from the event lines' times. Times in the file are whole seconds, so the clock
// time between two lines is known to within one second.
#include "Absences.h"

#include <algorithm>

#include "FrameStats.h"

namespace report {
namespace {

// The least time the sample's ten frames can have taken: its value is a rounded rate.
double ShortestSeconds(int32_t raw) {
    return raw > 0 ? FramesPerSample / (raw + 0.5) : SampleSeconds(0);
}

}  // namespace

uint8_t ClockFloor(std::optional<int64_t> clockSeconds) {
    if (!clockSeconds || *clockSeconds < 0) return 0;
    // The shortest time falls as the rate rises: under 1 s from 10 frames per second on.
    int32_t raw = 0;
    while (ShortestSeconds(raw) > static_cast<double>(*clockSeconds) + 1)
        ++raw;
    return static_cast<uint8_t>(raw);
}

namespace {

// The time from the start of a stretch without frames to its end, when both are known.
std::optional<double> Since(const std::optional<int64_t>& start, int64_t end) {
    if (!start) return std::nullopt;
    return static_cast<double>(std::max<int64_t>(0, end - *start));
}

}  // namespace

void AbsenceFinder::OnEvent(const Event& event) {
    floor_ = event.index < floors_.size() ? floors_[event.index] : 0;
    // Lines in a row before a sample: the stretch runs from the first of its starts.
    switch (event.kind) {
        case EventKind::Disconnected:
            if (!disconnectedAt_) disconnectedAt_ = event.seconds;
            break;
        case EventKind::Connected:
            if (const auto away = Since(disconnectedAt_, event.seconds)) awayFor_ = away;
            break;
        case EventKind::SimulationSuspended:
            if (!suspendedAt_) suspendedAt_ = event.seconds;
            break;
        case EventKind::SimulationRunning:
            if (const auto suspended = Since(suspendedAt_, event.seconds)) suspendedFor_ = suspended;
            break;
        default:
            break;
    }
}

std::optional<SampleAbsence> AbsenceFinder::OnSample(const Sample& sample) {
    std::optional<SampleAbsence> absence;
    const double seconds = SampleSeconds(sample.raw);
    // A simulator that quit suspends its simulation too: the disconnection names the stretch.
    if (awayFor_)
        absence = SampleAbsence{AbsenceKind::Disconnection,
                                std::max({seconds, *awayFor_, suspendedFor_.value_or(0)})};
    else if (suspendedFor_)
        absence = SampleAbsence{AbsenceKind::Suspension, std::max(seconds, *suspendedFor_)};
    else if (sample.raw < floor_)
        absence = SampleAbsence{AbsenceKind::LongerThanClock, seconds};
    disconnectedAt_.reset();
    suspendedAt_.reset();
    awayFor_.reset();
    suspendedFor_.reset();
    return absence;
}

}  // namespace report
