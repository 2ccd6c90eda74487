// Reading the start stamp out of a recording's file name.
#include "RecordingName.h"

#include "DateTime.h"

namespace report {
namespace {

// The number in text[at .. at + digits), or -1 when any of them is no digit.
int ReadNumber(std::string_view text, size_t at, size_t digits) {
    if (text.size() < at + digits) return -1;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<RecordingStamp> RecordingStart(std::string_view path) {
    // Kadrel_DD.MM.YYYY, HHhMM
    constexpr std::string_view Prefix = "Kadrel_";
    const std::string_view name = FileNameOf(path);
    if (!name.starts_with(Prefix)) return std::nullopt;
    const std::string_view stamp = name.substr(Prefix.size());
    if (stamp.size() < 17 || stamp[2] != '.' || stamp[5] != '.' || stamp.substr(10, 2) != ", " ||
        stamp[14] != 'h')
        return std::nullopt;
    const int day = ReadNumber(stamp, 0, 2);
    const int month = ReadNumber(stamp, 3, 2);
    const int year = ReadNumber(stamp, 6, 4);
    const int hour = ReadNumber(stamp, 12, 2);
    const int minute = ReadNumber(stamp, 15, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || !IsValidDate(year, month, day))
        return std::nullopt;
    return RecordingStamp{EncodeDate(year, month, day), hour, minute,
                          std::string(stamp.substr(0, 17))};
}

std::optional<double> RecordingDay(std::string_view path) {
    const std::optional<RecordingStamp> stamp = RecordingStart(path);
    if (!stamp) return std::nullopt;
    return stamp->day;
}

namespace {

// The path with ending in place of the name's extension (added when it has none).
std::string WithEnding(std::string_view recordingPath, std::string_view ending) {
    const std::string_view name = FileNameOf(recordingPath);
    const size_t dot = name.rfind('.');
    const size_t keep = dot == std::string_view::npos || dot == 0
                            ? recordingPath.size()
                            : recordingPath.size() - (name.size() - dot);
    return std::string(recordingPath.substr(0, keep)) + std::string(ending);
}

}  // namespace

std::string ReportPagePath(std::string_view recordingPath) {
    return WithEnding(recordingPath, ".html");
}

std::string FramesCsvPath(std::string_view recordingPath) {
    return WithEnding(recordingPath, ".csv");
}

std::string EventsCsvPath(std::string_view recordingPath) {
    return WithEnding(recordingPath, " - événements.csv");
}

}  // namespace report
