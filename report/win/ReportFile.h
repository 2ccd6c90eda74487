// One recording's report page, written beside it: the recording read (even while Kadrel
// still writes it), the page made by the report's core and written whole or not at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Recording.h"

struct ReportFileOutcome {
    bool written = false;
    std::string recordingPath;   // the full path of the recording
    std::string pagePath;        // the full path of its page
    std::string problem;         // why there is no page: French, Windows-1252
    bool systemRefused = false;  // the system failed (unreadable file, page not writable),
                                 // rather than the file not being a recording
    std::optional<report::Recording> recording;  // as read, when asked for and written
};

// Recordings longer than this are refused unread: a whole day of recording takes a few
// megabytes, so a file this large is something else.
constexpr std::size_t LargestRecordingBytes = 256u * 1024 * 1024;

// keepRecording: hand the recording read back, for a comparison with others.
ReportFileOutcome WriteReportFile(const std::string& recordingPath, bool keepRecording = false);
