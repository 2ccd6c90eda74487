// French weekday and month names, and dates written the French way.
#pragma once

#include <cstdint>
#include <string>

#include "NumberText.h"  // WithSeconds, NoSeconds

// DayName(5, ShortName) gives jeu, DayName(5, FullName) jeudi.
constexpr bool ShortName = true, FullName = false;
// n: 1 = Sunday .. 7 = Saturday (8 is Sunday again); empty for numbers with no day.
std::string DayName(int32_t n, bool shortName);
// n: 1 = January .. 12 = December; a negative n gives the span from January to -n.
std::string MonthName(int32_t n, bool shortName);
// moment: days since 30 December 1899, time of day as the fraction. Numeric: 05.03.2009 or
// 5.3.2009; in words: jeudi 5 mars 2009. Empty for moments outside years 1 to 9999.
// The flags by name, so that a call reads on its own:
// DateText(WithTime, Numeric, Padded, moment, NoSeconds) gives 05.03.2009, 09:07.
constexpr bool WithTime = true, DateOnly = false;
constexpr bool Numeric = true, InWords = false;
constexpr bool Padded = true, Unpadded = false;
std::string DateText(bool withTime, bool numeric, bool padded, double moment, bool withSeconds);
