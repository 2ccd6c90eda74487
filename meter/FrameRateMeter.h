// The frame-rate measurement: the simulator reports every ten visual frames, and the time
// between two reports gives the rate over those ten frames. The last 15 such rates are
// kept, oldest first, and their mean is the smoothed rate the window shows.
// Portable: the caller hands in the moment each report arrived, in microseconds of a
// monotonic clock (the simulator link stamps each record as it arrives, so a window held
// up by a busy machine measures the reports that waited as they came, not as it got to
// them).
#pragma once

#include <array>
#include <cstdint>

class TFrameRateMeter {
public:
    static constexpr int HistoryLength = 15;

    std::array<double, HistoryLength> history{};  // the last 15 ten-frame rates, oldest first
    double fpsLast10 = 0;                         // frames per second over the last 10 frames
    double fpsMoving15 = 0;                       // mean of history after the latest value went in
    std::int64_t lastStampUs = -1;  // arrival of the previous report (µs), -1 before it
    bool paused = false;            // the simulator reported itself paused

    // One ten-frame report that arrived at stampUs. While paused the report only moves the
    // stamp on, unless measureWhilePaused. Returns true when it gave a new value
    // (fpsLast10 and fpsMoving15 are then fresh).
    bool TakeFramesReport(std::int64_t stampUs, bool measureWhilePaused);
};
