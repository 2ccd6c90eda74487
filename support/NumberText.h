// Number, time-of-day and padding text, in the single-byte ANSI code page (Windows-1252).
#pragma once

#include <cstdint>
#include <string>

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

// Formats a number. spec's whole part is the field width, its first decimal the number of
// decimals (6.2: width 6, 2 decimals). Rounds halves away from zero. Throws
// ValueConversionError when value holds no number.
std::string NumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                    bool withSign, const NumberSeparators& separators);
std::string NumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                    bool withSign);  // with UserNumberSeparators()

// H:MM or H:MM:SS of the time-of-day part of moment (days since 30 December 1899).
std::string TimeText(bool withSeconds, double moment);

std::string PadText(const std::string& text, int32_t width, char fill);
std::string LeftText(const std::string& text, int32_t n);
std::string Pad2(int32_t n);
std::string ReplaceText(const std::string& text, const std::string& oldText,
                        const std::string& newText, bool caseSensitive);
