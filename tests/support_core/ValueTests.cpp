// Value: reading each kind as a number, and refusing what is none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Value.h"

TEST(Value, NumbersReadAsDouble) {
    EXPECT_EQ(Value().AsDouble(), 0);
    EXPECT_EQ(Value::Integer(-2147483647 - 1).AsDouble(), -2147483648.0);
    EXPECT_EQ(Value::Real(2.5).AsDouble(), 2.5);
    EXPECT_EQ(Value::DateTime(39877.25).AsDouble(), 39877.25);
    EXPECT_EQ(Value::Boolean(true).AsDouble(), -1);
    EXPECT_EQ(Value::Boolean(false).AsDouble(), 0);
}

TEST(Value, DecimalTextReadsAsDouble) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"42", 42}, {" 12.5 ", 12.5}, {"-3", -3}, {"+.25", 0.25}, {"1e3", 1000}, {"7.", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value::Text(c.text).AsDouble(), c.number) << c.text;
}

TEST(Value, NoNumberThrows) {
    for (const char* text :
         {"", " ", "abc", "1,5", "12 345", "inf", "nan", "0x10", "1e999", "--1", "+", "."})
        EXPECT_THROW(Value::Text(text).AsDouble(), ValueConversionError) << '"' << text << '"';
    EXPECT_THROW(Value::Null().AsDouble(), ValueConversionError);
}

TEST(Value, EqualityComparesKindAndContent) {
    EXPECT_EQ(Value::Integer(1), Value::Integer(1));
    EXPECT_NE(Value::Integer(1), Value::Real(1));
    EXPECT_NE(Value::Real(39877), Value::DateTime(39877));
    EXPECT_NE(Value(), Value::Null());
    EXPECT_EQ(Value::Text("oui"), Value::Text("oui"));
    EXPECT_EQ(Value::Text("").Kind(), ValueKind::Text);
}
