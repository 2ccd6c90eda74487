// Suffix test on single-byte text.
#pragma once

#include <string>

#include "TextCase.h"  // CaseSensitive, AnyCase

// Whether text ends with suffix (an empty suffix always). Without case sensitivity only the
// ASCII letters A to Z are folded; every other byte, accented letters included, must match.
bool EndsWith(const std::string& text, const std::string& suffix, bool caseSensitive);
