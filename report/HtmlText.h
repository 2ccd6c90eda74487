// Text taken from a recording, made safe to place in the report's HTML.
#pragma once

#include <string>
#include <string_view>

namespace report {

// Escapes the characters that HTML gives a meaning (& < > " '), and replaces control
// characters, which HTML does not allow, with the replacement character. Windows-1252 in,
// Windows-1252 out (with character references).
std::string HtmlEscape(std::string_view text);

}  // namespace report
