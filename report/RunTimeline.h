// Where each sample of a recording falls in time. The file times its event lines to the
// second and its samples only by their own length (ten frames at the raw rate), so a sample
// starts where the one before it ended, and every event line sets the clock forward to its
// own time (a stop of the recording, a simulator away without a sample for it). Used to
// draw recordings of different evenings on one time scale.
#pragma once

#include <vector>

#include "Recording.h"

namespace report {

// Seconds from the recording's start (its first event line; else its first sample) to the
// start of each sample and, last, to the end of the recording: samples.size() + 1 values,
// never decreasing.
std::vector<double> SampleTimes(const Recording& recording);

}  // namespace report
