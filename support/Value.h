// Value: the small tagged value that the settings store, the text-to-value parser and the
// number formatter hand to each other. Date-times count days from 30 December 1899 (day 0),
// the time of day being the fraction, as the Windows OLE date does.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

enum class ValueKind { Empty, Null, Integer, Real, DateTime, Boolean, Text };

// Raised when a value is read as a number but holds none (null, or text that is no number).
class ValueConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    Value() = default;  // empty

    static Value Null();
    static Value Integer(int32_t v);
    static Value Real(double v);
    static Value DateTime(double days);
    static Value Boolean(bool v);
    static Value Text(std::string v);

    ValueKind Kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == ValueKind::Empty; }
    bool IsNull() const { return kind_ == ValueKind::Null; }

    // The value as a double: integers, reals and date-times as they are, booleans as
    // -1 (true) or 0, empty as 0, text when it is a decimal number in the C form (blanks
    // around it allowed; "12.5", "-3", "1e3").
    // Throws ValueConversionError for null and for any other text.
    double AsDouble() const;

    // Direct access for the caller who has checked the kind.
    int32_t IntegerValue() const { return std::get<int32_t>(data_); }
    double RealValue() const { return std::get<double>(data_); }  // Real and DateTime
    bool BooleanValue() const { return std::get<bool>(data_); }
    const std::string& TextValue() const { return std::get<std::string>(data_); }

    // Same kind and same content.
    bool operator==(const Value& other) const = default;

private:
    Value(ValueKind kind, std::variant<std::monostate, int32_t, double, bool, std::string> data)
        : kind_(kind), data_(std::move(data)) {}

    ValueKind kind_ = ValueKind::Empty;
    std::variant<std::monostate, int32_t, double, bool, std::string> data_;
};
