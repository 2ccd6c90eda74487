// Reads a whole number, a real, a duration in hours or a date (with an optional time of day)
// from text, leniently about separators and strictly about the shape of each part.
#pragma once

#include <string>

#include "Value.h"

struct ParsedValue {
    Value value;  // empty, null (rejected), integer, real or date-time
    bool valid;   // false exactly when value is null
};

// Never throws. A digit string beyond the 32-bit integer range gives a real.
ParsedValue ParseValue(const std::string& text);
// As ParseValue, but empty and rejected text give the integer 0.
Value TextToValue(const std::string& text);
