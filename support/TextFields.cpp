// Small text operations shared by the settings readers: fields, character sets, yes/no words.
#include "TextFields.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// An empty separator never occurs, so cutting at it takes the whole text.
size_t FindSeparator(const std::string& text, const std::string& separator) {
    return separator.empty() ? std::string::npos : text.find(separator);
}

}  // namespace

std::string Trim(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string CutField(std::string& text, const std::string& separator) {
    const size_t at = FindSeparator(text, separator);
    if (at == std::string::npos) {
        std::string field = Unquote(text);
        text.clear();
        return field;
    }
    std::string field = Unquote(text.substr(0, at));
    text.erase(0, at + separator.size());
    return field;
}

std::string CutFieldAny(std::string& text, std::initializer_list<std::string> separators) {
    const std::string* earliest = nullptr;
    size_t earliestAt = std::string::npos;
    for (const std::string& separator : separators) {
        const size_t at = FindSeparator(text, separator);
        if (at < earliestAt) {  // strictly earlier: on a tie the first listed wins
            earliest = &separator;
            earliestAt = at;
        }
    }
    // None found: the empty separator, which is never found, takes the whole text.
    return CutField(text, earliest ? *earliest : std::string());
}

std::string Unquote(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

bool AllCharsIn(const std::string& charSet, const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return charSet.find(c) != std::string::npos; });
}

bool TextToBool(const std::string& text) {
    std::string rest = text;
    std::string word = Trim(CutFieldAny(rest, {" ", ","}));
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const char* yes : {"OUI", "O", "V", "1", "-1", "TRUE", "VRAI", "JUSTE"})
        if (word == yes) return true;
    return false;
}

std::string WithTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\') return path;
    return path + '\\';
}
