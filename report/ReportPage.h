// The run report: one self-contained HTML page (UTF-8, no script, nothing fetched from
// outside) about one recording file, with a summary, an SVG chart of the whole run, the
// comparison between marks and the table of segments.
//
// A program that makes reports reads the recording (ReadRecording, from a source that reads
// the file in pieces), calls WriteReportPage, writes the page to ReportPagePath
// (RecordingName.h) and opens it; or shows the problem instead. BuildReportPage does the
// same for bytes already in memory.
#pragma once

#include <string>
#include <string_view>

#include "Recording.h"

namespace report {

struct ReportResult {
    bool ok = false;
    std::string html;     // the page, UTF-8; empty when !ok
    std::string problem;  // why there is no page: French, Windows-1252, for a message box
};

// Reads the recording (path names the file, for its name and date; it is not opened) and
// writes its page.
ReportResult BuildReportPage(std::string_view bytes, std::string_view path);

// The page of a recording already read, UTF-8. Throws SourceReadError when the recording
// cannot be read again.
std::string WriteReportPage(const Recording& recording);

}  // namespace report
