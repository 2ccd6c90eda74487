// Fields, character sets, yes/no words and folder paths.
#include <gtest/gtest.h>

#include <vector>

#include "TextFields.h"

TEST(Trim, BlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(Trim("\t x y \r\n"), "x y");
    EXPECT_EQ(Trim("\x01x\x20"), "x");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // a no-break space is a character
}

TEST(CutField, TakesTheFirstFieldOffTheText) {
    const struct {
        const char* text;
        const char* separator;
        const char* field;
        const char* rest;
    } cases[] = {
        {"12\t34", "\t", "12", "34"},
        {"abc", "\t", "abc", ""},
        {"", "\t", "", ""},
        {"\t", "\t", "", ""},
        {"\"quoted\"\tx", "\t", "quoted", "x"},
        {"\"\tx", "\t", "\"", "x"},
        {"\"a\tb\"\tc", "\t", "\"a", "b\"\tc"},  // quotes do not protect a separator
        {"a::b", "::", "a", "b"},
        {"\"whole\"", "\t", "whole", ""},
        {"abc", "", "abc", ""},  // an empty separator never occurs
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CutField(text, c.separator), c.field) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(CutField, FiveCutsOfFourTabSeparatedNumbers) {
    std::string text = "10\t20\t-30\t40";
    std::vector<std::string> fields;
    for (int i = 0; i < 5; ++i)
        fields.push_back(CutField(text, "\t"));
    EXPECT_EQ(fields, (std::vector<std::string>{"10", "20", "-30", "40", ""}));
}

TEST(CutFieldAny, EarliestSeparatorWins) {
    std::string text = "oui,non et peut-\xEAtre";
    EXPECT_EQ(CutFieldAny(text, {" ", ","}), "oui");
    EXPECT_EQ(text, "non et peut-\xEAtre");

    text = "xaby";  // both at the same place: the first listed wins
    EXPECT_EQ(CutFieldAny(text, {"ab", "a"}), "x");
    EXPECT_EQ(text, "y");
    text = "xaby";
    EXPECT_EQ(CutFieldAny(text, {"a", "ab"}), "x");
    EXPECT_EQ(text, "by");

    text = "\"seul\"";
    EXPECT_EQ(CutFieldAny(text, {" ", ","}), "seul");
    EXPECT_EQ(text, "");
}

TEST(Unquote, OnePairOfEnclosingQuotes) {
    EXPECT_EQ(Unquote("\"abc\""), "abc");
    EXPECT_EQ(Unquote("\"\""), "");
    EXPECT_EQ(Unquote("\"\"\"\""), "\"\"");
    EXPECT_EQ(Unquote("\""), "\"");
    EXPECT_EQ(Unquote("\"abc"), "\"abc");
    EXPECT_EQ(Unquote("abc\""), "abc\"");
    EXPECT_EQ(Unquote(""), "");
}

TEST(AllCharsIn, EveryCharacterInTheSet) {
    EXPECT_TRUE(AllCharsIn("0123456789:", "12:30"));
    EXPECT_TRUE(AllCharsIn("0123456789:", ""));
    EXPECT_TRUE(AllCharsIn("", ""));
    EXPECT_FALSE(AllCharsIn("0123456789:", "1.5:30"));
    EXPECT_FALSE(AllCharsIn("", "a"));
    EXPECT_TRUE(AllCharsIn("\xE9", "\xE9\xE9"));
}

TEST(TextToBool, YesWordsInTheFirstField) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"True", true},    {"False", false}, {"VRAI", true},    {"vrai", true},    {"oui", true},
        {"Oui", true},     {"O", true},      {"v", true},       {"1", true},       {"-1", true},
        {"juste", true},   {"true", true},   {"oui non", true}, {"oui,non", true}, {"  OUI", false},
        {" True", false},  {",oui", false},  {"", false},       {"non", false},    {"0", false},
        {"2", false},      {"yes", false},   {"OUIS", false},   {"\tOUI\t", true}, {"faux", false},
        {"\"oui\"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WithTrailingBackslash, EndsWithExactlyOne) {
    EXPECT_EQ(WithTrailingBackslash("C:\\Users\\Pilote\\Desktop"), "C:\\Users\\Pilote\\Desktop\\");
    EXPECT_EQ(WithTrailingBackslash("C:\\Users\\Pilote\\Desktop\\"),
              "C:\\Users\\Pilote\\Desktop\\");
    EXPECT_EQ(WithTrailingBackslash(""), "\\");
    EXPECT_EQ(WithTrailingBackslash("C:/"), "C:/\\");
}
