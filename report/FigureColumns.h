// Tables of frame-rate figures side by side: one column per stretch of a run (the
// comparison between marks) or per recording (evenings compared), each figure with its
// change in per cent against a reference column. Long rows of columns are split into
// several tables so that a printed page keeps its width.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FrameStats.h"

namespace report {

struct FigureColumn {
    std::string heading;                // the HTML inside the column's <th>
    const FrameStats* stats = nullptr;  // null: nothing there to compare (dashes)
    size_t pausedSamples = 0;
};

// HTML (Windows-1252). reference is one of the columns' stats, or null for no changes.
std::string FigureTables(const std::vector<FigureColumn>& columns, const FrameStats* reference);

}  // namespace report
