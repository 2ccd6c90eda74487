// Number, time-of-day and padding text, in the single-byte ANSI code page (Windows-1252).
#pragma once

#include <cstdint>
#include <string>

#include "TextCase.h"  // CaseSensitive, AnyCase
#include "Value.h"

// The user's decimal and thousands separators. They may be longer than one byte, and the
// thousands separator may be empty (no grouping) or a no-break space (byte A0).
struct NumberSeparators {
    std::string decimal = ".";
    std::string thousands = ",";
};

// The separators from the user's locale settings (Windows build); ".", "," elsewhere.
// Read afresh on each call, so a change in the control panel shows at the next use.
NumberSeparators UserNumberSeparators();

// Formats a number. spec's whole part is the field width (at most 1024), its first decimal
// the number of decimals (6.2: width 6, 2 decimals). Rounds halves away from zero on the
// number's 15 significant digits (see DecimalRounding.h); NaN and infinities read "NAN",
// "INF", "-INF". A zero with showZero false is a blank field. fill replaces every blank;
// withSign puts "+ " or "- " in front. Throws ValueConversionError when value holds no number.
// The flags by name, so that a call reads on its own: NumText(count, ' ', ShowZero, 0,
// Grouped, NoSign).
constexpr bool ShowZero = true, BlankZero = false;
constexpr bool Grouped = true, Ungrouped = false;
constexpr bool WithSign = true, NoSign = false;
std::string NumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                    bool withSign, const NumberSeparators& separators);
std::string NumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                    bool withSign);  // with UserNumberSeparators()

// H:MM or H:MM:SS of the time-of-day part of moment (days since 30 December 1899);
// milliseconds are dropped. Empty for NaN and infinities.
constexpr bool WithSeconds = true, NoSeconds = false;
std::string TimeText(bool withSeconds, double moment);

// width > 0: cut to, or padded on the right up to, width characters; width <= 0: the last
// -width characters, or padded on the left.
std::string PadText(const std::string& text, int32_t width, char fill);
std::string LeftText(const std::string& text, int32_t n);
// Decimal text of n, at least two characters: 7 gives "07".
std::string Pad2(int32_t n);
// Every non-overlapping occurrence, from the left. Without caseSensitive, letters of
// Windows-1252 (accented ones too) match in either case. An empty oldText changes nothing.
std::string ReplaceText(const std::string& text, const std::string& oldText,
                        const std::string& newText, bool caseSensitive);
