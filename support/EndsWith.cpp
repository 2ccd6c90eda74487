// Suffix test on single-byte text.
#include "EndsWith.h"

#include <algorithm>

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool EndsWith(const std::string& text, const std::string& suffix, bool caseSensitive) {
    if (suffix.size() > text.size()) return false;
    const std::string tail = text.substr(text.size() - suffix.size());
    if (caseSensitive) return tail == suffix;
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
}
