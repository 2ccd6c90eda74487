// The recording file's lines. The French texts are spelt here as their Windows-1252 bytes
// (\xE9 is "é", \xEA "ê", \xE0 "à"), so that they are the file's bytes whatever character
// set a compiler is told to use; a split literal ("D\xE9" "but") keeps a letter that follows
// from being read as one more hex digit.
#include "RecordingFormat.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace recording {
namespace {

constexpr std::string_view BeforeTime = " \xE0 ";
constexpr std::string_view MarkLabel = "Marque";

constexpr std::array<std::pair<EventKind, std::string_view>, 11> EventLabels = {{
    {EventKind::RecordingStarted, "D\xE9" "but de l'enregistrement"},
    {EventKind::RecordingResumed, "Reprise de l'enregistrement"},
    {EventKind::RecordingStopped, "Arr\xEA" "t de l'enregistrement"},
    {EventKind::Connected, "Connect\xE9 \xE0 FSX"},
    {EventKind::Disconnected, "D\xE9" "connect\xE9 de FSX"},
    {EventKind::PauseStarted, "D\xE9" "but pause"},
    {EventKind::PauseEnded, "Fin de la pause"},
    {EventKind::SimulationRunning, "Simulation reprise"},
    {EventKind::SimulationSuspended, "Simulation suspendue"},
    {EventKind::PauseDisplayOn, "Affichage durant les pauses demand\xE9"},
    {EventKind::PauseDisplayOff, "Affichage durant les pauses supprim\xE9"},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of 1 to maxDigits digits, all of text; empty otherwise.
std::optional<int32_t> ParseDigits(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int32_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// H:MM:SS or HH:MM:SS, a time of day; empty otherwise.
std::optional<int32_t> ParseTimeOfDay(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.size() != colon + 6 || text[colon + 3] != ':')
        return std::nullopt;
    const auto hours = ParseDigits(text.substr(0, colon), 2);
    const auto minutes = ParseDigits(text.substr(colon + 1, 2), 2);
    const auto seconds = ParseDigits(text.substr(colon + 4, 2), 2);
    if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

std::string Rounded(double fps) {
    return std::to_string(static_cast<long long>(std::nearbyint(fps)));
}

}  // namespace

const std::array<std::string_view, 2> HeaderLines = {
    "[ Premier nombre = FPS moyen des 10 derniers frames ]",
    "[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]",
};

std::string SampleLineText(double fpsLast10, double fpsMoving15) {
    // Reports are timed to the microsecond: two that the link fetched together give a rate
    // far beyond any screen's, which the file keeps at the top of the range its readers
    // know.
    const auto inRange = [](double fps) { return std::min(fps, double(MaxSampleValue)); };
    return Rounded(inRange(fpsLast10)) + "\t" + Rounded(inRange(fpsMoving15));
}

std::string EventLineText(EventKind kind, int32_t mark, double moment) {
    return EventLabel(kind, mark) + std::string(BeforeTime) + TimeText(WithSeconds, moment);
}

std::string EventLabel(EventKind kind, int32_t mark) {
    if (kind == EventKind::Mark) return std::string(MarkLabel) + " " + std::to_string(mark);
    for (const auto& [labelKind, text] : EventLabels)
        if (labelKind == kind) return std::string(text);
    return {};
}

std::optional<Sample> ParseSampleLine(std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    const auto raw = ParseDigits(line.substr(0, tab), 5);
    const auto smoothed = ParseDigits(line.substr(tab + 1), 5);
    if (!raw || !smoothed || *raw > MaxSampleValue || *smoothed > MaxSampleValue)
        return std::nullopt;
    return Sample{*raw, *smoothed};
}

std::optional<EventLine> ParseEventLine(std::string_view line) {
    const size_t at = line.rfind(BeforeTime);
    if (at == std::string_view::npos) return std::nullopt;
    const auto time = ParseTimeOfDay(line.substr(at + BeforeTime.size()));
    if (!time) return std::nullopt;
    const std::string_view label = line.substr(0, at);

    for (const auto& [kind, text] : EventLabels)
        if (label == text) return EventLine{kind, 0, *time};

    if (label.starts_with(MarkLabel) && label.size() > MarkLabel.size() &&
        label[MarkLabel.size()] == ' ') {
        const auto number = ParseDigits(label.substr(MarkLabel.size() + 1), 9);
        if (number && *number > 0) return EventLine{EventKind::Mark, *number, *time};
    }
    return std::nullopt;
}

bool IsHeaderLine(std::string_view line) {
    for (const std::string_view header : HeaderLines)
        if (line == header) return true;
    return false;
}

bool IsBracketedNote(std::string_view line) {
    return line.size() >= 4 && line.starts_with("[ ") && line.ends_with(" ]");
}

}  // namespace recording
