// The argument text a second copy hands over to the running one.
#include <gtest/gtest.h>

#include "ArgumentText.h"

TEST(ArgumentText, EachArgumentFollowedByABlankAfterTheLastProgramFile) {
    const struct {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"abc"}, "abc "},
        {{"abc", "C:\\X.EXE"}, ""},
        {{"C:\\X.EXE", "abc"}, "abc "},
        {{"un", "deux trois", ""}, "un deux trois  "},
        {{"a", "prog.exe", "b", "autre.Exe", "c", "d"}, "c d "},
        {{"setup.exe.txt"}, ""},  // ".EXE" anywhere counts
        {{"C:\\EXE\\x"}, "C:\\EXE\\x "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArgumentText(c.arguments), c.expected);
}
