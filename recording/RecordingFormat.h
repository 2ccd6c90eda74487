// The recording file's lines, as Kadrel writes them and the run report reads them: the two
// bracketed lines that explain the numbers at the top of a new file, one line per sample
// (two whole numbers and a tab) and one time-stamped line per event ("Marque 3 à 14:07:09").
// The texts are the file's own Windows-1252 bytes; line ends (CR LF) are the writer's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace recording {

enum class EventKind {
    RecordingStarted,     // "Début de l'enregistrement à T"
    RecordingResumed,     // "Reprise de l'enregistrement à T"
    RecordingStopped,     // "Arrêt de l'enregistrement à T"
    Connected,            // "Connecté à FSX à T"
    Disconnected,         // "Déconnecté de FSX à T"
    PauseStarted,         // "Début pause à T"
    PauseEnded,           // "Fin de la pause à T"
    SimulationRunning,    // "Simulation reprise à T"
    SimulationSuspended,  // "Simulation suspendue à T"
    PauseDisplayOn,       // "Affichage durant les pauses demandé à T"
    PauseDisplayOff,      // "Affichage durant les pauses supprimé à T"
    Mark,                 // "Marque N à T"
};

// One sample line: the ten-frame rate and its moving average, as whole frames per second.
struct Sample {
    int32_t raw = 0;
    int32_t smoothed = 0;
};

// An event line once read: its kind, a mark's number (0 for other kinds), its time.
struct EventLine {
    EventKind kind = EventKind::Mark;
    int32_t mark = 0;
    int32_t secondsOfDay = 0;  // 0 .. 86399
};

// The largest value a sample can carry: ten frames in one millisecond. Higher rates are
// written as this.
inline constexpr int32_t MaxSampleValue = 10000;

// --- Writing.
// The two lines that open a new file.
extern const std::array<std::string_view, 2> HeaderLines;
// The rates rounded to whole numbers, a tie going to the even one (42.5 gives 42), at most
// MaxSampleValue.
std::string SampleLineText(double fpsLast10, double fpsMoving15);
// The event's text, " à " and moment's time with seconds (TimeText: 9:05:07).
std::string EventLineText(EventKind kind, int32_t mark, double moment);
// The event's text without its time: "Début pause", "Marque 3".
std::string EventLabel(EventKind kind, int32_t mark);

// --- Reading.
// Two decimal integers (0 .. MaxSampleValue) separated by one tab.
std::optional<Sample> ParseSampleLine(std::string_view line);
// An event text followed by " à " and the time as H:MM:SS (hours 0 to 23).
std::optional<EventLine> ParseEventLine(std::string_view line);
// One of the two header lines.
bool IsHeaderLine(std::string_view line);
// Any other line between "[ " and " ]": a note in the header's style, neither data nor fault.
bool IsBracketedNote(std::string_view line);

}  // namespace recording
