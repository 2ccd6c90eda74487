// Calendar arithmetic on date-times (days from 30 December 1899), shared by the French date
// text and the text-to-value parser. Day counts use the civil-from-days algorithm on a
// proleptic Gregorian calendar, exact for the whole supported range.
#include "DateTime.h"

#include <cmath>

namespace {

constexpr int64_t MillisecondsPerDay = 86'400'000;
// Days from 1 March of year 0 (the algorithm's epoch) to 30 December 1899.
constexpr int64_t DayZeroFromEpoch = 693'899;

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - DayZeroFromEpoch;
}

void CivilFromDays(int64_t days, DateTimeParts& parts) {
    days += DayZeroFromEpoch;
    const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const int64_t dayOfEra = days - era * 146'097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    parts.day = static_cast<int32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    parts.month = static_cast<int32_t>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    parts.year = static_cast<int32_t>(yearOfEra + era * 400 + (parts.month <= 2));
}

}  // namespace

bool IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int32_t year, int32_t month, int32_t day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

double EncodeDate(int32_t year, int32_t month, int32_t day) {
    return static_cast<double>(DaysFromCivil(year, month, day));
}

double EncodeDateTime(double date, double timeOfDay) {
    // Before day 0 the fraction counts away from zero: 29 Dec 1899 6:00 is -1.25.
    return date < 0 ? date - timeOfDay : date + timeOfDay;
}

std::optional<int32_t> TimeOfDayMilliseconds(double moment) {
    if (!std::isfinite(moment)) return std::nullopt;
    const int64_t milliseconds =
        std::llround(std::fabs(moment - std::trunc(moment)) * MillisecondsPerDay);
    return static_cast<int32_t>(milliseconds % MillisecondsPerDay);  // next midnight is 0:00
}

std::optional<DateTimeParts> DecodeDateTime(double moment) {
    if (!(moment > FirstDateTimeDay - 1.0 && moment < LastDateTimeDay + 1.0))
        return std::nullopt;  // NaN too

    int64_t day = static_cast<int64_t>(std::trunc(moment));
    int64_t milliseconds =
        std::llround(std::fabs(moment - std::trunc(moment)) * MillisecondsPerDay);
    if (milliseconds >= MillisecondsPerDay) {  // rounded up to the next midnight
        milliseconds -= MillisecondsPerDay;
        day += 1;
    }

    if (day > LastDateTimeDay) return std::nullopt;  // rounded past the last midnight

    DateTimeParts parts;
    CivilFromDays(day, parts);
    // Day 0 was a Saturday (7).
    parts.weekday = static_cast<int32_t>(((day % 7) + 7 + 6) % 7 + 1);
    parts.hour = static_cast<int32_t>(milliseconds / 3'600'000);
    parts.minute = static_cast<int32_t>(milliseconds / 60'000 % 60);
    parts.second = static_cast<int32_t>(milliseconds / 1000 % 60);
    parts.millisecond = static_cast<int32_t>(milliseconds % 1000);
    return parts;
}
