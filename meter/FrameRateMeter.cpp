// The measurement step of one ten-frame report.
#include "FrameRateMeter.h"

bool TFrameRateMeter::TakeFramesReport(std::int64_t stampUs, bool measureWhilePaused) {
    // A pause that is not shown freezes the meter; the first interval after it starts from
    // the last report of the pause, so the pause itself never reads as a low rate.
    if (paused && !measureWhilePaused) {
        lastStampUs = stampUs;
        return false;
    }

    // No earlier report, or two reports with the same stamp: this report only sets the
    // stamp. The clock is monotonic: it never passes midnight or steps back.
    const bool measured = lastStampUs >= 0 && stampUs > lastStampUs;
    if (measured) {
        fpsLast10 = 10'000'000.0 / double(stampUs - lastStampUs);  // 10 frames, µs
        // The first value fills the whole history, so the mean starts there, not at zero.
        if (history[0] == 0) history.fill(fpsLast10);
        // The sum is taken in this order, oldest first, while the values move down one place.
        double sum = 0;
        for (int i = 1; i < HistoryLength; ++i) {
            sum += history[i];
            history[i - 1] = history[i];
        }
        history[HistoryLength - 1] = fpsLast10;
        fpsMoving15 = (sum + fpsLast10) / HistoryLength;
    }
    lastStampUs = stampUs;
    return measured;
}
