// Finding the samples that measure the simulator's absence rather than its frames. The meter
// times each report from the one before: after a reconnection, the first value spans the
// whole time the simulator was away (about 0.17 frames per second after a minute, written
// "0"). Counted as frames it would read as a long stall and drag every figure down.
#pragma once

#include <vector>

#include "Recording.h"

namespace report {

// Absences, in sample order: the first sample after each "Connecté à FSX" line, and any
// sample whose ten frames, even at the fastest rate its rounded value allows, would take
// longer than the clock time between the timed lines around it.
std::vector<Absence> FindAbsences(const Recording& recording);

}  // namespace report
