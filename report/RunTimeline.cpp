// Sample times from the samples' lengths, kept in step with the event lines' clock.
#include "RunTimeline.h"

#include <algorithm>
#include <cmath>

#include "FrameStats.h"

namespace report {

void RunClock::OnEvent(const Event& event) {
    // A clock set back (by the user, between two lines) never moves the samples back.
    clock_ = std::max(clock_, static_cast<double>(event.seconds - origin_));
}

void RunClock::OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) {
    if (absence) {
        // The time away runs from the last sample; the reconnection's line, written at its
        // end, has mostly set the clock past it already.
        clock_ = std::max(clock_, lastSampleEnd_ + absence->seconds);
    } else {
        clock_ += SampleSeconds(sample.raw);
    }
    lastSampleEnd_ = clock_;
}

// To the millisecond: sums of thirds of a second land on a line's whole second.
double RunClock::Now() const { return std::round(clock_ * 1000) / 1000; }

}  // namespace report
