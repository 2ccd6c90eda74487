// What a recording file holds once read: the measured samples, the time-stamped event lines
// between them, and the lines that were not Kadrel's. Texts are Windows-1252, as in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordingFormat.h"

namespace report {

// The line kinds are the recording format's own.
using recording::EventKind;
using recording::Sample;

struct Event {
    EventKind kind = EventKind::Mark;
    int32_t mark = 0;          // the mark's number; 0 for other kinds
    int64_t seconds = 0;       // since midnight of the recording's first day (passes 86400)
    size_t samplesBefore = 0;  // samples written before this line
    size_t lineNumber = 0;     // 1-based
};

// A line that is none of Kadrel's, kept for the report (shortened when very long).
struct SkippedLine {
    size_t lineNumber = 0;  // 1-based
    std::string text;
    bool cutOff = false;     // the file's last line, ended without a line break
    bool shortened = false;  // text holds only the line's first MaxSkippedTextLength bytes
};

// A sample that does not stand for frames shown one after the other: the simulator was away
// (closed, crashed, loading) between its two reports, so it only tells how long that lasted.
struct Absence {
    size_t sample = 0;   // index in Recording::samples
    double seconds = 0;  // its length, as far as the file tells
};

// How the file's text came: as Kadrel writes it, or saved again by an editor.
enum class FileEncoding {
    Windows1252,  // every line (plain ASCII included)
    Utf8,         // every line that is not plain ASCII
    Mixed,        // some lines UTF-8, others Windows-1252
    Utf16,        // with its byte-order mark, either byte order
};

struct Recording {
    std::string fileName;       // without folder
    std::optional<double> day;  // midnight of the first day, from the file name
    std::vector<Sample> samples;
    std::vector<Event> events;
    size_t lineCount = 0;
    size_t skippedCount = 0;
    std::vector<SkippedLine> skipped;  // the first MaxKeptSkippedLines of them
    std::vector<Absence> absences;     // in sample order
    FileEncoding encoding = FileEncoding::Windows1252;

    static constexpr size_t MaxKeptSkippedLines = 100;
    static constexpr size_t MaxSkippedTextLength = 200;  // bytes kept of each
};

}  // namespace report
