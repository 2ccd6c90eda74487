// Sample times from the samples' lengths, held to the event lines' seconds.
#include "RunTimeline.h"

#include <algorithm>
#include <cmath>

#include "FrameStats.h"

namespace report {
namespace {

double Millisecond(double seconds) { return std::round(seconds * 1000) / 1000; }

}  // namespace

void RunClock::OnEvent(const Event& event) {
    int64_t second = event.seconds + setBack_;
    // A clock set back (by the user, between two lines): this line and those after it move
    // on by as much, so that no line stands before the one before it.
    if (lastLine_ && second < *lastLine_) {
        setBack_ += *lastLine_ - second;
        second = *lastLine_;
    }
    const auto at = static_cast<double>(second - origin_);
    // Samples before the first line have no second to be held to.
    clock_ = lastLine_ ? std::clamp(clock_, at, at + 1) : std::max(clock_, at);
    lastLine_ = second;
}

void RunClock::OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) {
    if (!absence)
        clock_ += SampleSeconds(sample.raw);
    else if (absence->kind != AbsenceKind::LongerThanClock)
        // The lines have mostly set the clock past the time away already.
        clock_ = std::max(clock_, lastSampleEnd_ + absence->seconds);
    lastSampleEnd_ = clock_;
}

// To the millisecond: sums of thirds of a second land on a line's whole second.
double RunClock::Now() const { return Millisecond(clock_); }

double RunClock::LastSampleEnd() const { return Millisecond(lastSampleEnd_); }

}  // namespace report
