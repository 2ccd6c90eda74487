// French weekday and month names and date text.
#include "FrenchCalendar.h"

#include "DateTime.h"
#include "NumberText.h"

namespace {

struct Name {
    const char* shortName;
    const char* longName;
};

constexpr Name DayNames[7] = {
    {"dim", "dimanche"}, {"lun", "lundi"},    {"mar", "mardi"},  {"mer", "mercredi"},
    {"jeu", "jeudi"},    {"ven", "vendredi"}, {"sam", "samedi"},
};

constexpr Name MonthNames[12] = {
    {"janv", "janvier"},   {"févr", "février"}, {"mars", "mars"},    {"avr", "avril"},
    {"mai", "mai"},        {"juin", "juin"},    {"juil", "juillet"}, {"août", "août"},
    {"sept", "septembre"}, {"oct", "octobre"},  {"nov", "novembre"}, {"déc", "décembre"},
};

std::string Pick(const Name& name, bool shortName) {
    return shortName ? name.shortName : name.longName;
}

}  // namespace

std::string DayName(int32_t n, bool shortName) {
    // The remainder keeps the sign of n - 1, so only n = -6, 1, 8, ... are Sunday below 1.
    const int64_t k = (static_cast<int64_t>(n) - 1) % 7 + 1;
    if (k < 1) return "";
    return Pick(DayNames[k - 1], shortName);
}

std::string MonthName(int32_t n, bool shortName) {
    const int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
    const int64_t k = (magnitude - 1) % 12 + 1;
    const std::string name = k < 1 ? "???" : Pick(MonthNames[k - 1], shortName);
    if (n >= 0) return name;
    return (shortName ? "janv-" : "janvier à ") + name;
}

std::string DateText(bool withTime, bool numeric, bool padded, double moment, bool withSeconds) {
    const auto parts = DecodeDateTime(moment);
    if (!parts) return "";

    std::string text;
    if (numeric && padded) {
        text = Pad2(parts->day) + "." + Pad2(parts->month) + "." + std::to_string(parts->year);
    } else if (numeric) {
        text = std::to_string(parts->day) + "." + std::to_string(parts->month) + "." +
               std::to_string(parts->year);
    } else {
        text = DayName(parts->weekday, FullName) + " " + std::to_string(parts->day) +
               (parts->day == 1 ? "er " : " ") + MonthName(parts->month, FullName) + " " +
               std::to_string(parts->year);
    }

    if (withTime) {
        text += ", " + (padded ? Pad2(parts->hour) : std::to_string(parts->hour)) + ":" +
                Pad2(parts->minute);
        if (withSeconds) text += ":" + Pad2(parts->second);
    }
    return text;
}
