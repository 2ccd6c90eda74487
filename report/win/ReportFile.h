// One recording's report page, written beside it: the recording read (even while Kadrel
// still writes it), the page made by the report's core and written whole or not at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Recording.h"
#include "ReportPage.h"

struct ReportFileOutcome {
    bool written = false;
    std::string recordingPath;   // the full path of the recording
    std::string pagePath;        // the full path of its page
    std::string problem;         // why there is no page: French, Windows-1252
    bool systemRefused = false;  // the system failed (unreadable file, page not writable),
                                 // rather than the file not being a recording
    // As read, and what its page was made of, when asked for and written.
    std::optional<report::Recording> recording;
    std::optional<report::PageMaterial> material;
};

// Recordings longer than this are refused unread: a whole day of recording takes a few
// megabytes, so a file this large is something else.
constexpr std::size_t LargestRecordingBytes = 256u * 1024 * 1024;

// keepRecording: hand the recording read and its page's material back, for a comparison
// with others that reads it no more.
ReportFileOutcome WriteReportFile(const std::string& recordingPath, bool keepRecording = false);
