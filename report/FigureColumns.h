// Tables of frame-rate figures side by side: one column per stretch of a run (the
// comparison between marks) or per recording (evenings compared), each figure with its
// change in per cent against a reference column. Long rows of columns are split into
// several tables so that a printed page keeps its width.
//
// When a few columns have figures, the pilot picks the reference on the page: the changes
// against each of them are all written, and the style sheet shows those of the reference
// whose button is checked (radio buttons and CSS, no script). Past a few, only the changes
// against the given reference are written, so that the page stays small.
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
    std::string name;  // HTML, short, on the column's button for the reference
};

// Columns with figures up to which the reference can be picked on the page.
inline constexpr size_t MaxPickableReferences = 8;

// HTML (Windows-1252). reference is one of the columns' stats, or null for no changes; it is
// the one checked at first when the reference can be picked. choiceId tells the buttons of
// this set of tables from those of the others on the page (letters, digits and dashes).
std::string FigureTables(const std::vector<FigureColumn>& columns, const FrameStats* reference,
                         const std::string& choiceId);

}  // namespace report
