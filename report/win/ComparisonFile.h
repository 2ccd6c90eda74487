// The page of several recordings side by side, written beside the oldest of them (the first
// column) whole or not at all. The recordings come as their own pages left them, with what
// those pages were made of: none is read again for this page.
#pragma once

#include <string>
#include <vector>

#include "Recording.h"
#include "ReportPage.h"

struct RecordingAtPath {
    std::string path;  // full
    report::Recording recording;
    report::PageMaterial material;  // of its own page
};

struct ComparisonFileOutcome {
    bool written = false;
    std::string pagePath;  // the full path of the page
    std::string problem;   // why there is no page: French, Windows-1252
};

// Two recordings or more.
ComparisonFileOutcome WriteComparisonFile(const std::vector<RecordingAtPath>& recordings);
