// The report's table of segments: bounds, length, sample count and frame-rate figures.
#pragma once

#include <string>
#include <vector>

#include "Recording.h"
#include "RunStudy.h"

namespace report {

// HTML (Windows-1252). Lists the segments that hold samples and every paused one, the first
// 40 of them, and sums the rest in one row; the others (two event lines in a
// row) are only counted in a note.
std::string SegmentTable(const Recording& recording, const RunStudy& study);

}  // namespace report
