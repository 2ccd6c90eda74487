// The text-to-value parser, case by case through ParseValue and TextToValue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DateTime.h"
#include "TextFields.h"
#include "ValueParser.h"

namespace {

Value Rejected() { return Value::Null(); }
Value Integer(int32_t n) { return Value::Integer(n); }
Value Real(double x) { return Value::Real(x); }
Value Date(int32_t year, int32_t month, int32_t day, double hours = 0) {
    return Value::DateTime(EncodeDate(year, month, day) + hours / 24);
}

// Same kind; numbers equal to within a few units in the last place.
::testing::AssertionResult SameValue(const Value& actual, const Value& expected) {
    if (actual.Kind() == expected.Kind()) {
        switch (actual.Kind()) {
            case ValueKind::Real:
            case ValueKind::DateTime:
                if (::testing::internal::Double(actual.RealValue())
                        .AlmostEquals(::testing::internal::Double(expected.RealValue())))
                    return ::testing::AssertionSuccess();
                break;
            default:
                if (actual == expected) return ::testing::AssertionSuccess();
        }
    }
    auto describe = [](const Value& v) {
        switch (v.Kind()) {
            case ValueKind::Empty:
                return std::string("empty");
            case ValueKind::Null:
                return std::string("null");
            case ValueKind::Integer:
                return "integer " + std::to_string(v.IntegerValue());
            case ValueKind::Real:
                return "real " + std::to_string(v.RealValue());
            case ValueKind::DateTime:
                return "date-time " + std::to_string(v.RealValue());
            case ValueKind::Boolean:
                return std::string("boolean");
            case ValueKind::Text:
                return "text " + v.TextValue();
        }
        return std::string();
    };
    return ::testing::AssertionFailure()
           << "got " << describe(actual) << ", expected " << describe(expected);
}

struct ParseCase {
    std::string text;
    Value expected;
};

void CheckAll(std::initializer_list<ParseCase> cases) {
    for (const auto& c : cases) {
        const ParsedValue parsed = ParseValue(c.text);
        EXPECT_TRUE(SameValue(parsed.value, c.expected)) << "ParseValue(\"" << c.text << "\")";
        EXPECT_EQ(parsed.valid, !c.expected.IsNull()) << "ParseValue(\"" << c.text << "\")";

        const bool nothing = c.expected.IsEmpty() || c.expected.IsNull();
        EXPECT_TRUE(SameValue(TextToValue(c.text), nothing ? Integer(0) : c.expected))
            << "TextToValue(\"" << c.text << "\")";
    }
}

}  // namespace

TEST(ParseValue, NothingToRead) {
    CheckAll({{"", Value()},
              {"   ", Value()},
              {"+", Value()},
              {"-", Value()},
              {"%", Value()},
              {" - % ", Value()},
              {"\t+\t", Value()}});
}

TEST(ParseValue, Numbers) {
    CheckAll({
        {"42", Integer(42)},
        {"  -7  ", Integer(-7)},
        {"+ 7", Integer(7)},
        {"7.", Integer(7)},
        {".", Integer(0)},
        {"3,5", Real(3.5)},
        {"3.5", Real(3.5)},
        {".25", Real(0.25)},
        {"-.5", Real(-0.5)},
        {"0.1", Real(0.1)},
        {"007", Integer(7)},
        {"12 345", Integer(12345)},
        {"12'345", Integer(12345)},
        {"1 234 567", Integer(1234567)},
        {"1'234'567.25", Real(1234567.25)},
        {"1 234,5", Real(1234.5)},
        {"12345'678", Integer(12345678)},
        {"'123", Integer(123)},
        {"1'23", Rejected()},
        {"1'2345", Rejected()},
        {"1'2.34", Rejected()},
        {"1''234", Rejected()},
        {"1'2.3'456", Rejected()},
        {"1  234", Rejected()},
        {"1\t234", Rejected()},
        {"abc", Rejected()},
        {"1e3", Rejected()},
        {"1-2", Rejected()},
        {"--1", Rejected()},
        {"\xA0"
         "1",
         Rejected()},
    });
}

TEST(ParseValue, PerCent) {
    CheckAll({
        {"50%", Real(0.5)},
        {"-50 %", Real(-0.5)},
        {"12,5%", Real(0.125)},
        {"1'000%", Real(10)},
        {"1%%", Rejected()},
        {"%5", Rejected()},
    });
}

TEST(ParseValue, Durations) {
    CheckAll({
        {"1:30", Real(1.5)},
        {"0:45:36", Real(0.76)},
        {"-1:30", Real(-1.5)},
        {"1:30:", Real(1.5)},
        {":30", Real(0.5)},
        {"100:00", Real(100)},
        {"1:30:00:99", Real(1.5)},  // fields after the seconds are ignored
        {"1:5", Rejected()},
        {"1:75", Rejected()},
        {"1:30%", Rejected()},
        {"1.5:30", Rejected()},
        {"1:30:5", Rejected()},
        {"1:30:60", Rejected()},
        {"1:", Rejected()},
        {"1: 30", Rejected()},
    });
}

TEST(ParseValue, Dates) {
    CheckAll({
        {"25.12.2007", Date(2007, 12, 25)},
        {"25/12/2007", Date(2007, 12, 25)},
        {"25,12,07", Date(2007, 12, 25)},
        {"1.1.49", Date(2049, 1, 1)},
        {"1.1.50", Date(1950, 1, 1)},
        {"1.1.00", Date(2000, 1, 1)},
        {"1.1.1900", Date(1900, 1, 1)},
        {"31.12.2200", Date(2200, 12, 31)},
        {"29.2.2008", Date(2008, 2, 29)},
        {"25.12.2007 18:30", Date(2007, 12, 25, 18.5)},
        {"25.12.2007. 18:30", Date(2007, 12, 25, 18.5)},
        {"  25.12.2007   18:30:36 ", Date(2007, 12, 25, 18.51)},
        {"25.12.2007 0:00", Date(2007, 12, 25)},
        {"25.12.2007 23:59:59", Date(2007, 12, 25, 23 + 59 / 60.0 + 59 / 3600.0)},
        {"25.12.2007 24:00", Rejected()},
        {"25.12.2007 18:30%", Rejected()},
        {"25.12.2007 18.30", Rejected()},
        {"25.12.2007:18:30", Rejected()},
        {". 18:30", Rejected()},
        {"31.4.2007", Rejected()},
        {"29.2.2007", Rejected()},
        {"1.13.2007", Rejected()},
        {"0.1.2007", Rejected()},
        {"1.1.207", Rejected()},
        {"1.1.1899", Rejected()},
        {"1.1.2201", Rejected()},
        {"-1.1.2000", Rejected()},
        {"1.1.2000%", Rejected()},
        {"1.000.000", Rejected()},
        {"1.1.-1", Rejected()},
        {"1.5%.2000", Rejected()},  // a day field that is no whole number
        {"x.1.2000", Rejected()},
    });
}

// Digit strings beyond the 32-bit range read as reals rather than being refused.
TEST(ParseValue, BeyondTheIntegerRange) {
    CheckAll({
        {"2147483647", Integer(2147483647)},
        {"-2147483648", Integer(-2147483647 - 1)},
        {"2147483648", Real(2147483648.0)},
        {"-2147483649", Real(-2147483649.0)},
        {"2'147'483'648", Real(2147483648.0)},
        {"99999999999:00", Real(99999999999.0)},
        {"99999999999.1.2000", Rejected()},
        {"0." + std::string(400, '0') + "1", Real(0)},
    });
    const Value huge = TextToValue(std::string(400, '9'));
    ASSERT_EQ(huge.Kind(), ValueKind::Real);
    EXPECT_TRUE(std::isfinite(huge.RealValue()));
    EXPECT_GT(huge.RealValue(), 1e307);
    EXPECT_TRUE(ParseValue(std::string(400, '9') + "x").value.IsNull());
}
