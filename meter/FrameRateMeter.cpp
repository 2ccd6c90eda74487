// The measurement step of one ten-frame report.
#include "FrameRateMeter.h"

bool TFrameRateMeter::TakeFramesReport(std::int32_t nowMs, bool measureWhilePaused) {
    // A pause that is not shown freezes the meter; the first interval after it starts from
    // the last report of the pause, so the pause itself never reads as a low rate.
    if (paused && !measureWhilePaused) {
        lastTickMs = nowMs;
        return false;
    }

    // No earlier report, a stamp of exactly midnight, or a clock that went past midnight or
    // was set back: this report only sets the stamp.
    const bool measured = lastTickMs > 0 && nowMs > lastTickMs;
    if (measured) {
        fpsLast10 = 10000.0 / (nowMs - lastTickMs);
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
    lastTickMs = nowMs;
    return measured;
}
