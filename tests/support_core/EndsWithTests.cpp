// The suffix test of the document opener.
#include <gtest/gtest.h>

#include "EndsWith.h"

TEST(EndsWith, SuffixesWithAndWithoutCase) {
    const struct {
        const char* text;
        const char* suffix;
        bool caseSensitive;
        bool expected;
    } cases[] = {
        {"C:\\Jeux\\lance.bat", ".bat", true, true},
        {"C:\\JEUX\\LANCE.BAT", ".bat", true, false},
        {"C:\\JEUX\\LANCE.BAT", ".bat", false, true},
        {"lance.bat ", ".bat", false, false},  // a trailing blank is part of the text
        {"anything", "", true, true},
        {"", "", false, true},
        {"at", ".bat", false, false},  // shorter than the suffix
        {".bat", ".bat", false, true},
        {"fichier.CFG", ".cfg", false, true},
        {"r\xC9SUM\xC9", "\xE9sum\xE9", false, false},  // accented letters are not folded
        {"r\xE9sum\xE9", "\xE9SUM\xE9", false, true},
        {"a[", "{", false, false},  // only letters fold, not the bytes beside them
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndsWith(c.text, c.suffix, c.caseSensitive), c.expected)
            << '"' << c.text << "\" / \"" << c.suffix << "\" " << c.caseSensitive;
    }
}
