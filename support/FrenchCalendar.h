// French weekday and month names, and dates written the French way.
#pragma once

#include <cstdint>
#include <string>

// n: 1 = Sunday .. 7 = Saturday (8 is Sunday again); empty for numbers with no day.
std::string DayName(int32_t n, bool shortName);
// n: 1 = January .. 12 = December; a negative n gives the span from January to -n.
std::string MonthName(int32_t n, bool shortName);
// moment: days since 30 December 1899, time of day as the fraction. Numeric: 05.03.2009 or
// 5.3.2009; in words: jeudi 5 mars 2009. Empty for moments outside years 1 to 9999.
std::string DateText(bool withTime, bool numeric, bool padded, double moment, bool withSeconds);
