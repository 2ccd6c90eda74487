// What one read through a recording file tells before any figure is worked out: its name and
// day, its line counts, the lines that were not Kadrel's, its first and last event lines, and
// what the later walks through the file need to tell absences from frames. The samples and
// event lines themselves are not kept: the pages walk through the file again (RunWalk.h).
// Texts are Windows-1252, as in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingFormat.h"
#include "RecordingSource.h"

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
    size_t index = 0;          // among the file's event lines, from 0
};

// Why a sample measures no frames but a time without them (Absences.h): the simulator away
// (from "Déconnecté de FSX" to "Connecté à FSX"), the simulation suspended while a flight or
// scenery loads (from "Simulation suspendue" to "Simulation reprise"), or ten frames longer
// than the clock time that the lines around them leave.
enum class AbsenceKind { Disconnection, Suspension, LongerThanClock };
inline constexpr size_t AbsenceKindCount = 3;

struct SampleAbsence {
    AbsenceKind kind = AbsenceKind::Disconnection;
    double seconds = 0;  // the time the sample stands for
};

// A line that is none of Kadrel's, kept for the report (shortened when very long).
struct SkippedLine {
    size_t lineNumber = 0;  // 1-based
    std::string text;
    bool cutOff = false;     // the file's last line, ended without a line break
    bool shortened = false;  // text holds only the line's first MaxSkippedTextLength bytes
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
    std::shared_ptr<const RecordingSource> source;
    size_t lineCount = 0;
    size_t sampleCount = 0;
    size_t frameTimedSampleCount = 0;  // samples whose line carries their frame times
    size_t eventCount = 0;
    size_t markCount = 0;
    size_t pauseCount = 0;  // "Début pause" lines
    size_t disconnectionCount = 0;
    std::optional<Event> firstEvent, lastEvent;
    size_t skippedCount = 0;
    std::vector<SkippedLine> skipped;  // the first MaxKeptSkippedLines of them
    FileEncoding encoding = FileEncoding::Windows1252;
    // For each event line, the lowest raw rate that a sample between it and the next line can
    // have without spanning more than the clock time between the two (Absences.h): one byte
    // per line, the only thing kept that grows with the file.
    std::vector<uint8_t> clockFloors;

    static constexpr size_t MaxKeptSkippedLines = 100;
    static constexpr size_t MaxSkippedTextLength = 200;  // bytes kept of each
};

}  // namespace report
