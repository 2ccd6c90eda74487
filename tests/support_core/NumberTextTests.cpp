// Number, time-of-day and padding text.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "DateTime.h"
#include "NumberText.h"

namespace {

const NumberSeparators English{".", ","};
const NumberSeparators Swiss{".", "'"};
const NumberSeparators FrenchSpace{",", " "};
const NumberSeparators FrenchNoBreak{",", "\xA0"};
const NumberSeparators German{",", "."};

struct NumCase {
    Value value;
    char fill;
    bool showZero;
    double spec;
    bool grouped;
    bool withSign;
    NumberSeparators separators;
    std::string expected;
};

void CheckAll(std::initializer_list<NumCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(NumText(c.value, c.fill, c.showZero, c.spec, c.grouped, c.withSign, c.separators),
                  c.expected)
            << "value " << c.value.AsDouble() << ", spec " << c.spec << ", fill '" << c.fill
            << "', separators '" << c.separators.decimal << "' '" << c.separators.thousands << "'";
}

double MomentAt(int32_t hour, int32_t minute, double second) {
    return EncodeDate(2009, 3, 5) + (hour * 3600 + minute * 60 + second) / 86400;
}

}  // namespace

TEST(NumText, ThousandsSeparators) {
    const Value million = Value::Integer(1234567);
    CheckAll({
        {million, ' ', true, 0, true, false, English, "1,234,567"},
        {million, ' ', true, 0, true, false, Swiss, "1'234'567"},
        {million, ' ', true, 0, true, false, FrenchSpace, "1 234 567"},
        {million, ' ', true, 0, true, false, FrenchNoBreak,
         "1\xA0"
         "234\xA0"
         "567"},
        {million, ' ', true, 0, true, false, German, "1.234.567"},
        {million, ' ', true, 0, true, false, {".", ""}, "1234567"},
        {million, ' ', true, 0, true, false, {".", "::"}, "1::234::567"},
        {Value::Real(1234567.5), ' ', true, 0.2, true, false, English, "1,234,567.50"},
        {Value::Real(1234567.5), ' ', true, 0.2, true, false, German, "1.234.567,50"},
        {Value::Real(-1234.5), ' ', true, 0.1, true, false, FrenchNoBreak,
         "-1\xA0"
         "234,5"},
        {Value::Integer(999), ' ', true, 0, true, false, English, "999"},
        {Value::Integer(-999999), ' ', true, 0, true, false, English, "-999,999"},
        {Value::Integer(-2147483647 - 1), ' ', true, 0, true, false, English, "-2,147,483,648"},
        {million, ' ', true, 0, false, false, English, "1234567"},
    });
}

TEST(NumText, WidthDecimalsAndFill) {
    CheckAll({
        {Value::Real(1234.5678), ' ', true, 8.3, false, false, English, "1234.568"},
        {Value::Real(12.5), ' ', true, 8.3, false, false, English, "  12.500"},
        {Value::Real(12.5), ' ', true, 8.3, false, false, FrenchSpace, "  12,500"},
        {Value::Real(1234567.5), ' ', true, 8.3, false, false, English, "1234567.500"},
        {Value::Real(3.14159), ' ', true, 6.2, false, false, {"||", ","}, " 3||14"},
        {Value::Real(3.14159), ' ', true, 6.2, false, false, {"", ","}, "   314"},
        {Value::Integer(5), '0', true, 2, true, false, English, "05"},
        {Value::Integer(5), '*', true, 4, false, false, English, "***5"},
        {Value::Integer(12345), '0', true, 2, true, false, English, "12,345"},
        // The fill takes every blank, a blank thousands separator too, but not a no-break one.
        {Value::Integer(1234), '0', true, 6, true, false, FrenchSpace, "010234"},
        {Value::Integer(1234), '0', true, 6, true, false, FrenchNoBreak,
         "01\xA0"
         "234"},
        {Value::Real(1.0 / 3), ' ', true, 0.96, false, false, English, "0.3333333333"},
        {Value::Integer(7), ' ', true, -6.2, false, false, English, "7"},
        {Value::Boolean(true), ' ', true, 0, false, false, English, "-1"},
        {Value::Text("12.5"), ' ', true, 0, false, false, English, "13"},
        {Value(), ' ', true, 0, false, false, English, "0"},
    });
}

TEST(NumText, TheDecimalsDigitOfTheFormatRoundsTiesToEven) {
    // The format's decimals = round((format - width) x 10): 0.25 and 6.25 give 2.5, which goes to
    // 2; 0.45 gives 4.5, to 4; 0.35 (stored just below) gives 3.5 once multiplied, to 4.
    CheckAll({
        {Value::Integer(1), ' ', true, 0.25, false, false, English, "1.00"},
        {Value::Integer(1), ' ', true, 6.25, false, false, English, "  1.00"},
        {Value::Integer(1), ' ', true, 0.45, false, false, English, "1.0000"},
        {Value::Integer(1), ' ', true, 0.65, false, false, English, "1.000000"},
        {Value::Integer(1), ' ', true, 0.35, false, false, English, "1.0000"},
        {Value::Integer(0), ' ', false, 6.25, false, false, English, "   .  "},
    });
}

TEST(NumText, RoundsHalvesAwayFromZeroOnTheDecimalDigits) {
    CheckAll({
        {Value::Real(2.5), ' ', true, 0, false, false, English, "3"},
        {Value::Real(3.5), ' ', true, 0, false, false, English, "4"},
        {Value::Real(-2.5), ' ', true, 0, false, false, English, "-3"},
        {Value::Real(0.5), ' ', true, 0, false, false, English, "1"},
        {Value::Real(0.4999999999999), ' ', true, 0, false, false, English, "0"},
        // Read as its 15 significant digits, the largest double below 0.5 is 0.5.
        {Value::Real(0.49999999999999994), ' ', true, 0, false, false, English, "1"},
        {Value::Real(1.005), ' ', true, 0.2, false, false, English, "1.01"},
        {Value::Real(2.675), ' ', true, 0.2, false, false, English, "2.68"},
        {Value::Real(-1.005), ' ', true, 0.2, false, false, English, "-1.01"},
        {Value::Real(1.0049999), ' ', true, 0.2, false, false, English, "1.00"},
        {Value::Real(9.995), ' ', true, 0.2, false, false, English, "10.00"},
        {Value::Real(999999.5), ' ', true, 0, true, false, English, "1,000,000"},
        {Value::Real(100000000000000.5), ' ', true, 0, false, false, English, "100000000000001"},
        {Value::Real(0.05), ' ', true, 0, false, false, English, "0"},
        {Value::Real(0.05), ' ', true, 0.1, false, false, English, "0.1"},
        // A negative number that rounds to zero carries no sign.
        {Value::Real(-0.4), ' ', true, 0, false, false, English, "0"},
        {Value::Real(-0.0), ' ', true, 0.1, false, false, English, "0.0"},
    });
}

TEST(NumText, HiddenZeroIsABlankField) {
    CheckAll({
        {Value::Integer(0), ' ', false, 6.2, false, false, English, "   .  "},
        {Value::Integer(0), ' ', false, 6.2, false, false, German, "   .  "},
        {Value::Integer(0), '0', false, 6.2, false, false, English, "   .  "},
        {Value::Integer(0), ' ', false, 3, false, false, English, "   "},
        {Value::Integer(0), ' ', false, 0, false, false, English, ""},
        {Value::Integer(0), ' ', false, 0.2, false, false, English, ""},
        {Value::Integer(0), ' ', false, 2.2, false, false, English, ". "},
        {Value::Real(-0.0), ' ', false, 4, false, false, English, "    "},
        {Value::Integer(0), ' ', true, 6.2, false, false, English, "  0.00"},
        {Value::Real(0.001), ' ', false, 6.2, false, false, English, "  0.00"},
    });
}

TEST(NumText, SignPrefix) {
    CheckAll({
        {Value::Integer(12), ' ', true, 0, false, true, English, "+ 12"},
        {Value::Integer(-12), ' ', true, 0, false, true, English, "- 12"},
        {Value::Integer(0), ' ', true, 0, false, true, English, "+ 0"},
        {Value::Real(-1234.5), ' ', true, 0.1, true, true, English, "- 1,234.5"},
        {Value::Integer(0), ' ', false, 0, false, true, English, ""},
        {Value::Integer(0), ' ', false, 3, false, true, English, "+    "},
        // A wider field hides the minus behind its blanks.
        {Value::Integer(-12), ' ', true, 5, false, true, English, "+   -12"},
    });
}

TEST(NumText, ExtremeNumbersAndSpecs) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CheckAll({
        {Value::Real(nan), ' ', true, 0, true, false, English, "NAN"},
        {Value::Real(nan), ' ', false, 5, true, false, English, "  NAN"},
        {Value::Real(inf), ' ', true, 0.2, true, false, English, "INF"},
        {Value::Real(-inf), '0', true, 6, true, true, English, "+ 00-INF"},
        {Value::Real(1e-300), ' ', true, 0.2, false, false, English, "0.00"},
        {Value::Real(DBL_MIN / 4), ' ', true, 0.9, false, false, English, "0.000000000"},
        {Value::Real(12), ' ', true, nan, false, false, English, "12"},
        {Value::Real(12), ' ', true, inf, false, false, English, "12"},
        {Value::Real(12), ' ', true, -inf, false, false, English, "12"},
    });

    // The 15 significant digits a double holds, then zeros.
    EXPECT_EQ(NumText(Value::Real(DBL_MAX), ' ', ShowZero, 0, Ungrouped, NoSign, English),
              "179769313486232" + std::string(294, '0'));
    EXPECT_EQ(NumText(Value::Real(-1e308), ' ', ShowZero, 0.2, Grouped, NoSign, English).size(),
              1 + 309 + 102 + 3);
    EXPECT_EQ(
        NumText(Value::Real(9007199254740993.0), ' ', ShowZero, 0, Ungrouped, NoSign, English),
        "9007199254740990");

    // Field widths are clamped to 1024 characters.
    EXPECT_EQ(NumText(Value::Integer(1), ' ', ShowZero, 1e12, Ungrouped, NoSign, English).size(),
              1024u);
    EXPECT_EQ(
        NumText(Value::Integer(0), ' ', BlankZero, 1e12 + 0.2, Ungrouped, NoSign, English).size(),
        1024u);
}

TEST(NumText, RefusesWhatIsNoNumber) {
    EXPECT_THROW(NumText(Value::Null(), ' ', ShowZero, 0, Ungrouped, NoSign, English),
                 ValueConversionError);
    EXPECT_THROW(NumText(Value::Text("douze"), ' ', ShowZero, 0, Ungrouped, NoSign, English),
                 ValueConversionError);
}

TEST(NumText, UserSeparatorsByDefault) {
    const NumberSeparators user = UserNumberSeparators();
    EXPECT_FALSE(user.decimal.empty());
    EXPECT_EQ(NumText(Value::Real(1234567.25), ' ', ShowZero, 0.2, Grouped, NoSign),
              NumText(Value::Real(1234567.25), ' ', ShowZero, 0.2, Grouped, NoSign, user));
}

TEST(TimeText, HoursWithoutLeadingZero) {
    const struct {
        double moment;
        bool withSeconds;
        const char* expected;
    } cases[] = {
        {MomentAt(9, 5, 7), NoSeconds, "9:05"},
        {MomentAt(9, 5, 7), WithSeconds, "9:05:07"},
        {MomentAt(0, 0, 59), WithSeconds, "0:00:59"},
        {MomentAt(23, 59, 59), WithSeconds, "23:59:59"},
        {MomentAt(14, 7, 33.999), WithSeconds, "14:07:33"},
        {MomentAt(14, 7, 33.999), NoSeconds, "14:07"},
        {MomentAt(9, 5, 59.8), WithSeconds, "9:05:59"},
        {MomentAt(14, 7, 33), WithSeconds, "14:07:33"},
        {0, WithSeconds, "0:00:00"},
        {-1.75, WithSeconds, "18:00:00"},  // 29 December 1899, 18:00
        {1e300, WithSeconds, "0:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), WithSeconds, ""},
        {std::numeric_limits<double>::infinity(), NoSeconds, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.withSeconds, c.moment), c.expected) << c.moment;
}

TEST(PadText, CutsOrPadsOnEitherSide) {
    const struct {
        const char* text;
        int32_t width;
        char fill;
        const char* expected;
    } cases[] = {
        {"abcdef", 3, ' ', "abc"}, {"abcdef", -3, ' ', "def"}, {"ab", 4, 'x', "abxx"},
        {"ab", -4, 'x', "xxab"},   {"ab", 0, 'x', ""},         {"", 2, '-', "--"},
        {"abc", 3, 'x', "abc"},    {"abc", -3, 'x', "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadText(c.text, c.width, c.fill), c.expected) << c.text << ' ' << c.width;
}

TEST(LeftText, FirstCharacters) {
    EXPECT_EQ(LeftText("abcdef", 3), "abc");
    EXPECT_EQ(LeftText("abc", 10), "abc");
    EXPECT_EQ(LeftText("abc", 0), "");
    EXPECT_EQ(LeftText("abc", -2147483647 - 1), "");
}

TEST(Pad2, AtLeastTwoCharacters) {
    const struct {
        int32_t n;
        const char* expected;
    } cases[] = {
        {7, "07"},  {0, "00"},    {12, "12"},
        {-5, "-5"}, {123, "123"}, {-2147483647 - 1, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pad2(c.n), c.expected);
}

TEST(ReplaceText, EveryOccurrenceFromTheLeft) {
    const struct {
        const char* text;
        const char* oldText;
        const char* newText;
        bool caseSensitive;
        const char* expected;
    } cases[] = {
        {"05.03.2009, 14:07", ":", "h", CaseSensitive, "05.03.2009, 14h07"},
        {"a:b:c", ":", "", CaseSensitive, "abc"},
        {"aaaa", "aa", "b", CaseSensitive, "bb"},
        {"aaa", "aa", "b", CaseSensitive, "ba"},
        {"abab", "ab", "abab", CaseSensitive, "abababab"},
        {"Abc abc ABC", "abc", "x", CaseSensitive, "Abc x ABC"},
        {"Abc abc ABC", "abc", "x", AnyCase, "x x x"},
        {"Été été ÉTÉ", "été", "x", AnyCase, "x x x"},
        {"Été été", "été", "x", CaseSensitive, "Été x"},
        {"abc", "", "x", CaseSensitive, "abc"},
        {"ab", "abc", "x", AnyCase, "ab"},
        {"", "a", "x", CaseSensitive, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.oldText, c.newText, c.caseSensitive), c.expected)
            << c.text << " / " << c.oldText;
}
