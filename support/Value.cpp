// Value: construction and the reading as a number.
#include "Value.h"

#include <charconv>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// A decimal number in the C form, surrounded by blanks or not: 12, -3.5, +.25, 1e3.
// No "inf", "nan" or hexadecimal, and nothing that would overflow a double.
bool ReadDecimalNumber(const std::string& text, double& number) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && IsBlank(last[-1]))
        --last;
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.')) return false;
    const auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
    if (error != std::errc() || end != last) return false;
    if (negative) number = -number;
    return true;
}

}  // namespace

Value Value::Null() { return Value(ValueKind::Null, std::monostate()); }
Value Value::Integer(int32_t v) { return Value(ValueKind::Integer, v); }
Value Value::Real(double v) { return Value(ValueKind::Real, v); }
Value Value::DateTime(double days) { return Value(ValueKind::DateTime, days); }
Value Value::Boolean(bool v) { return Value(ValueKind::Boolean, v); }
Value Value::Text(std::string v) { return Value(ValueKind::Text, std::move(v)); }

double Value::AsDouble() const {
    switch (kind_) {
        case ValueKind::Empty:
            return 0;
        case ValueKind::Integer:
            return IntegerValue();
        case ValueKind::Real:
        case ValueKind::DateTime:
            return RealValue();
        case ValueKind::Boolean:
            return BooleanValue() ? -1 : 0;
        case ValueKind::Text: {
            double number = 0;
            if (ReadDecimalNumber(TextValue(), number)) return number;
            throw ValueConversionError("text is not a number: \"" + TextValue() + "\"");
        }
        case ValueKind::Null:
            break;
    }
    throw ValueConversionError("null value is not a number");
}
