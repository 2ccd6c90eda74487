// Small text operations: cutting fields, character sets, yes/no words, folder paths.
#pragma once

#include <initializer_list>
#include <string>

// Removes every character with a code of 32 or less from both ends.
std::string Trim(const std::string& text);

std::string CutField(std::string& text, const std::string& separator);
std::string CutFieldAny(std::string& text, std::initializer_list<std::string> separators);
std::string Unquote(const std::string& text);
bool AllCharsIn(const std::string& charSet, const std::string& text);
bool TextToBool(const std::string& text);
std::string WithTrailingBackslash(const std::string& path);
