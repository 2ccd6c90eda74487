// Calendar arithmetic on date-times: doubles counting days from 30 December 1899 (day 0),
// the time of day being the fraction, as the Windows OLE date does. Before day 0 the whole
// part still names the day and the fraction, taken without its sign, the time of that day:
// -1.25 is 29 December 1899 at 6:00. Proleptic Gregorian calendar, years 1 to 9999.
#pragma once

#include <cstdint>
#include <optional>

// The days a date-time may name; other moments (and NaN, infinities) are no date-time.
inline constexpr int32_t FirstDateTimeDay = -693593;  // 1 January 1
inline constexpr int32_t LastDateTimeDay = 2958465;   // 31 December 9999

struct DateTimeParts {
    int32_t year = 0;
    int32_t month = 0;  // 1 = January .. 12
    int32_t day = 0;    // 1 .. 31
    int32_t hour = 0;   // 0 .. 23
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
    int32_t weekday = 0;  // 1 = Sunday .. 7 = Saturday
};

bool IsLeapYear(int32_t year);
int32_t DaysInMonth(int32_t year, int32_t month);  // 0 for a month outside 1..12
// True when the day exists in that month of that year (years 1 to 9999).
bool IsValidDate(int32_t year, int32_t month, int32_t day);

// The date-time of midnight at the start of that day; the date must be valid.
double EncodeDate(int32_t year, int32_t month, int32_t day);
// A date plus a time of day (0 <= timeOfDay < 1), kept right for days before day 0.
double EncodeDateTime(double date, double timeOfDay);

// The time of day of any finite moment in milliseconds since midnight (0 .. 86'399'999),
// rounded to the nearest millisecond; the date part plays no role, so moments outside the
// calendar still have one. Empty for NaN and infinities.
std::optional<int32_t> TimeOfDayMilliseconds(double moment);

// Splits a moment into calendar parts. The time of day is rounded to the nearest
// millisecond first, so a stored 14:07:33 never reads as 14:07:32.999.
// Empty for moments outside FirstDateTimeDay..LastDateTimeDay.
std::optional<DateTimeParts> DecodeDateTime(double moment);
