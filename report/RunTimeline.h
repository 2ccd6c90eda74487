// Where each sample of a recording falls in time. The file times its event lines to the
// second and its samples only by their own length (ten frames at the raw rate), so a sample
// starts where the one before it ended, and every event line sets the clock forward to its
// own time (a stop of the recording, a simulator away without a sample for it). Used to
// draw recordings of different evenings on one time scale.
#pragma once

#include <optional>

#include "Recording.h"

namespace report {

// Seconds from the recording's start (its first event line; else its first sample), told
// line by line along a walk through the recording; never decreasing.
class RunClock {
public:
    explicit RunClock(const Recording& recording)
        : origin_(recording.firstEvent ? recording.firstEvent->seconds : 0) {}

    void OnEvent(const Event& event);
    // Moves the clock past the sample (absence as for RunVisitor::OnSample).
    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence);
    // The time now: the next sample's start, or after the last sample the recording's end.
    double Now() const;

private:
    int64_t origin_;
    double clock_ = 0;
    double lastSampleEnd_ = 0;
};

}  // namespace report
