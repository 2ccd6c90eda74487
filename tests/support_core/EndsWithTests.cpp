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
        {"C:\\Jeux\\lance.bat", ".bat", CaseSensitive, true},
        {"C:\\JEUX\\LANCE.BAT", ".bat", CaseSensitive, false},
        {"C:\\JEUX\\LANCE.BAT", ".bat", AnyCase, true},
        {"lance.bat ", ".bat", AnyCase, false},  // a trailing blank is part of the text
        {"anything", "", CaseSensitive, true},
        {"", "", AnyCase, true},
        {"at", ".bat", AnyCase, false},  // shorter than the suffix
        {".bat", ".bat", AnyCase, true},
        {"fichier.CFG", ".cfg", AnyCase, true},
        {"r\xC9SUM\xC9", "\xE9sum\xE9", AnyCase, false},  // accented letters are not folded
        {"r\xE9sum\xE9", "\xE9SUM\xE9", AnyCase, true},
        {"a[", "{", AnyCase, false},  // only letters fold, not the bytes beside them
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndsWith(c.text, c.suffix, c.caseSensitive), c.expected)
            << '"' << c.text << "\" / \"" << c.suffix << "\" " << c.caseSensitive;
    }
}
