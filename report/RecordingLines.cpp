// Recognising Kadrel's lines. The texts are written here in UTF-8 (u8 literals, the same
// bytes whatever the compiler's execution character set) and turned once into the file's
// Windows-1252.
#include "RecordingLines.h"

#include <array>
#include <vector>

#include "TextEncoding.h"

namespace report {
namespace {

struct EventText {
    EventKind kind;
    std::u8string_view label;  // the line's text before " à " and the time
};

constexpr std::array<EventText, 11> EventTexts = {{
    {EventKind::RecordingStarted, u8"Début de l'enregistrement"},
    {EventKind::RecordingResumed, u8"Reprise de l'enregistrement"},
    {EventKind::RecordingStopped, u8"Arrêt de l'enregistrement"},
    {EventKind::Connected, u8"Connecté à FSX"},
    {EventKind::Disconnected, u8"Déconnecté de FSX"},
    {EventKind::PauseStarted, u8"Début pause"},
    {EventKind::PauseEnded, u8"Fin de la pause"},
    {EventKind::SimulationRunning, u8"Simulation reprise"},
    {EventKind::SimulationSuspended, u8"Simulation suspendue"},
    {EventKind::PauseDisplayOn, u8"Affichage durant les pauses demandé"},
    {EventKind::PauseDisplayOff, u8"Affichage durant les pauses supprimé"},
}};

// The texts as the file holds them.
struct FileTexts {
    std::string beforeTime = Utf8ToCp1252(u8" à ");
    std::vector<std::pair<EventKind, std::string>> labels;

    FileTexts() {
        for (const EventText& text : EventTexts)
            labels.emplace_back(text.kind, Utf8ToCp1252(text.label));
    }
};

const FileTexts& Texts() {
    static const FileTexts texts;
    return texts;
}

constexpr std::string_view MarkLabel = "Marque";

constexpr std::string_view HeaderLines[] = {
    "[ Premier nombre = FPS moyen des 10 derniers frames ]",
    "[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]",
};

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

}  // namespace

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
    const std::string& beforeTime = Texts().beforeTime;
    const size_t at = line.rfind(beforeTime);
    if (at == std::string_view::npos) return std::nullopt;
    const auto time = ParseTimeOfDay(line.substr(at + beforeTime.size()));
    if (!time) return std::nullopt;
    const std::string_view label = line.substr(0, at);

    for (const auto& [kind, text] : Texts().labels)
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

std::string EventLabel(EventKind kind, int32_t mark) {
    if (kind == EventKind::Mark) return std::string(MarkLabel) + " " + std::to_string(mark);
    for (const auto& [labelKind, text] : Texts().labels)
        if (labelKind == kind) return text;
    return {};
}

bool IsSegmentBoundary(EventKind kind) {
    return kind != EventKind::PauseDisplayOn && kind != EventKind::PauseDisplayOff;
}

}  // namespace report
