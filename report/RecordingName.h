// What a recording's file name tells (Kadrel names them "Kadrel_05.03.2009, 14h07.txt" after
// the day and minute recording started), and the name of the report page written beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

// The name without its folder (either slash separates folders).
std::string_view FileNameOf(std::string_view path);

// When a recording of Kadrel's name started, to the minute.
struct RecordingStamp {
    double day = 0;  // midnight of the day (days since 30 December 1899)
    int hour = 0;
    int minute = 0;
    std::string text;  // as in the name: "05.03.2009, 14h07"
};

// The stamp of a name of Kadrel's form; anything after the minute, such as " (2)" added by
// a copy, may follow. Empty for other names.
std::optional<RecordingStamp> RecordingStart(std::string_view path);

// Midnight of the day in a name of Kadrel's form (days since 30 December 1899); anything
// after the minute, such as " (2)" added by a copy, may follow. Empty for other names.
std::optional<double> RecordingDay(std::string_view path);

// The same path with ".html" in place of the name's extension (added when it has none).
std::string ReportPagePath(std::string_view recordingPath);
// Beside the page, its recording's frames for frame-time analysers ("Kadrel_05.03.2009,
// 14h07.csv") and its events for spreadsheets ("Kadrel_05.03.2009, 14h07 - événements.csv",
// Windows-1252), named the same way.
std::string FramesCsvPath(std::string_view recordingPath);
std::string EventsCsvPath(std::string_view recordingPath);

}  // namespace report
