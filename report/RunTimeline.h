// Where each sample and each event line of a recording falls in time. The file times its
// event lines to the second and its samples only by their own length (ten frames at the raw
// rate): a sample starts where the one before it ended, and every event line stands at its
// own time, within the second its text gives (the samples' clock may run on within it, not
// past it), so that the small errors of the rounded rates never add up from line to line.
// A line stands no earlier than the one before it (a clock set back), and a time without
// samples (a stop of the recording, a pause, the simulator away) is as long as the lines
// around it say. Used to draw the recordings on a time scale.
#pragma once

#include <optional>

#include "Recording.h"

namespace report {

// Seconds from the recording's start (its first event line; else its first sample), told
// line by line along a walk through the recording.
class RunClock {
public:
    explicit RunClock(const Recording& recording)
        : origin_(recording.firstEvent ? recording.firstEvent->seconds : 0) {}

    // Places the line; its place is then Now().
    void OnEvent(const Event& event);
    // Moves the clock past the sample (absence as for RunVisitor::OnSample). A sample that
    // spans a disconnection or a load ends as long after the sample before it as it lasted;
    // one longer than its clock allows stands for time before the line before it, and takes
    // none here.
    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence);
    // The time now, to the millisecond: the next sample's start, or after the last sample
    // the recording's end.
    double Now() const;
    // The end of the last sample; 0 before the first.
    double LastSampleEnd() const;

private:
    int64_t origin_;
    std::optional<int64_t> lastLine_;  // the second the last line was placed in
    int64_t setBack_ = 0;              // seconds the clock of the file was set back, in all
    double clock_ = 0;
    double lastSampleEnd_ = 0;
};

}  // namespace report
