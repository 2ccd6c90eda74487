// Small text operations: cutting fields, character sets, yes/no words, folder paths.
#pragma once

#include <initializer_list>
#include <string>

// Removes every character with a code of 32 or less from both ends.
std::string Trim(const std::string& text);

// Takes the first field, unquoted, and everything up to the separator off the front of
// text; without the separator the whole text is the field and text becomes empty.
// Quotes do not protect a separator. An empty separator never occurs.
std::string CutField(std::string& text, const std::string& separator);
// CutField at whichever separator occurs first (on a tie, the one listed first).
std::string CutFieldAny(std::string& text, std::initializer_list<std::string> separators);
// Drops one pair of enclosing double quotes.
std::string Unquote(const std::string& text);
// True when every character of text is in charSet (an empty text is).
bool AllCharsIn(const std::string& charSet, const std::string& text);
// A yes word ("oui", "vrai", "true", "1", "-1", ...) before the first blank or comma.
bool TextToBool(const std::string& text);
std::string WithTrailingBackslash(const std::string& path);
