// The report's comparison of the stretches between marks: one column per stretch, each
// figure with its change against the first stretch that holds samples, or another that the
// pilot picks on the page (FigureColumns.h).
#pragma once

#include <string>
#include <vector>

#include "Comparison.h"
#include "Recording.h"

namespace report {

// HTML (Windows-1252); a short paragraph when the recording has no mark. Long runs of marks
// are split into several tables so that a printed page keeps its width.
std::string ComparisonTables(const Recording& recording, const std::vector<Stretch>& stretches);

}  // namespace report
