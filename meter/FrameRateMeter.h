// The frame-rate measurement: the simulator reports every ten visual frames, and the time
// between two reports on the local clock gives the rate over those ten frames. The last 15
// such rates are kept, oldest first, and their mean is the smoothed rate the window shows.
// Portable: the caller reads the clock and hands in the time of each report.
#pragma once

#include <array>
#include <cstdint>

class TFrameRateMeter {
public:
    static constexpr int HistoryLength = 15;

    std::array<double, HistoryLength> history{};  // the last 15 ten-frame rates, oldest first
    double fpsLast10 = 0;                         // frames per second over the last 10 frames
    double fpsMoving15 = 0;                       // mean of history after the latest value went in
    std::int32_t lastTickMs = -1;  // time of day of the previous report (ms), -1 before it
    bool paused = false;           // the simulator reported itself paused

    // One ten-frame report at nowMs, the local time of day in milliseconds since midnight.
    // While paused the report only moves the time stamp on, unless measureWhilePaused.
    // Returns true when it gave a new value (fpsLast10 and fpsMoving15 are then fresh).
    bool TakeFramesReport(std::int32_t nowMs, bool measureWhilePaused);
};
