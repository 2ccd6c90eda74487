// The lines Kadrel writes to a recording, one at a time: sample lines, time-stamped event
// lines and the header's explanation lines. The texts are the file's own Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Recording.h"

namespace report {

// The largest value a sample can carry: ten frames in one millisecond.
inline constexpr int32_t MaxSampleValue = 10000;

struct EventLine {
    EventKind kind = EventKind::Mark;
    int32_t mark = 0;
    int32_t secondsOfDay = 0;  // 0 .. 86399
};

// Two decimal integers (0 .. MaxSampleValue) separated by one tab.
std::optional<Sample> ParseSampleLine(std::string_view line);
// An event text followed by " à " and the time as H:MM:SS (hours 0 to 23).
std::optional<EventLine> ParseEventLine(std::string_view line);
// One of the two bracketed lines that explain the numbers at the top of a new file.
bool IsHeaderLine(std::string_view line);
// Any other line between "[ " and " ]": a note in the header's style, neither data nor fault.
bool IsBracketedNote(std::string_view line);

// The event's text without its time: "Début pause", "Marque 3".
std::string EventLabel(EventKind kind, int32_t mark);

// Events that cut the run into segments (all but the pause-display switches).
bool IsSegmentBoundary(EventKind kind);

}  // namespace report
