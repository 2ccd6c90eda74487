// The report's summary of a recording (file, date, times, counts, overall figures) and the
// list of the lines it had to skip.
#pragma once

#include <string>
#include <vector>

#include "Recording.h"
#include "RunStudy.h"

namespace report {

// HTML (Windows-1252).
std::string SummaryTable(const Recording& recording, const RunStudy& study);
// A note for each resumption of recording that ended an open pause (the first few, the
// others counted); empty when none did.
std::string PauseStateNotes(const Recording& recording, const RunStudy& study);
// Empty when no line was skipped.
std::string SkippedLinesList(const Recording& recording);

}  // namespace report
