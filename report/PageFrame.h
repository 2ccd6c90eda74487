// The frame shared by the report's pages (one recording's, several compared): a
// self-contained HTML page, UTF-8 once converted, with its style sheet, readable on screen
// and on paper. Texts in Windows-1252, like every text of the program.
#pragma once

#include <string>

namespace report {

// From the doctype to the opening <body>; title is HTML.
std::string PageStart(const std::string& title);
std::string PageEnd();

// The caption of a chart: colours and lines, then what left to right and bottom to top stand
// for (the recording's own time and rates, or scales shared by the charts above one another).
std::string ChartLegend(bool sharedScale);

// How the figures are worked out, one sentence each.
std::string FigureExplanations();

}  // namespace report
