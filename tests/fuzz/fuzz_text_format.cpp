// Fuzz target: number, time and date text with arbitrary numbers, format specs, separators,
// moments and name numbers. Input layout (little-endian), missing bytes reading as 0:
//   flags (1 byte: showZero, grouped, withSign, shortName, withTime, numeric, padded,
//   withSeconds from bit 0 up), fill (1), number (double), spec (double), moment (double),
//   n (int32), value kind (1: integer, real, boolean, empty, null, text), then the decimal
//   and the thousands separator, each as a length byte (0 to 3 used) and its bytes, then
//   the text of a text value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DateTime.h"
#include "FrenchCalendar.h"
#include "NumberText.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Read() {
        T value{};
        const size_t n = sizeof(T) < size_ - at_ ? sizeof(T) : size_ - at_;
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    std::string ReadText(size_t length) {
        const size_t n = length < size_ - at_ ? length : size_ - at_;
        std::string text(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return text;
    }
    std::string Rest() { return ReadText(size_ - at_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

Value MakeValue(uint8_t kind, int32_t n, double number, const std::string& text) {
    switch (kind % 6) {
        case 0:
            return Value::Integer(n);
        case 1:
            return Value::Real(number);
        case 2:
            return Value::Boolean(n & 1);
        case 3:
            return Value();
        case 4:
            return Value::Null();
        default:
            return Value::Text(text);
    }
}

void CheckNumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                  bool withSign, const NumberSeparators& separators) {
    std::string text;
    try {
        text = NumText(value, fill, showZero, spec, grouped, withSign, separators);
    } catch (const ValueConversionError&) {
        Require(value.IsNull() || value.Kind() == ValueKind::Text);
        return;
    }
    Require(text.size() < 8192);
    // Filled fields keep no blank, apart from the sign prefix.
    const std::string body = withSign && text.size() >= 2 ? text.substr(2) : text;
    if (fill != ' ' && (showZero || value.AsDouble() != 0))
        Require(body.find(' ') == std::string::npos);
    if (withSign) Require(text.empty() || text.rfind("+ ", 0) == 0 || text.rfind("- ", 0) == 0);
}

void CheckTimeText(bool withSeconds, double moment) {
    const std::string text = TimeText(withSeconds, moment);
    if (!std::isfinite(moment)) {
        Require(text.empty());
        return;
    }
    const size_t colon = text.find(':');
    Require(colon == 1 || colon == 2);
    Require(text.size() == colon + (withSeconds ? 6 : 3));
}

void CheckDateText(bool withTime, bool numeric, bool padded, double moment, bool withSeconds) {
    const std::string text = DateText(withTime, numeric, padded, moment, withSeconds);
    const auto parts = DecodeDateTime(moment);
    Require(text.empty() == !parts);
    if (parts) {
        Require(IsValidDate(parts->year, parts->month, parts->day));
        Require(parts->weekday >= 1 && parts->weekday <= 7);
    }
}

void CheckNames(int32_t n, bool shortName) {
    const std::string day = DayName(n, shortName);
    const int64_t k = (static_cast<int64_t>(n) - 1) % 7 + 1;
    Require(day.empty() == (k < 1));
    Require(!MonthName(n, shortName).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader input(data, size);
    const auto flags = input.Read<uint8_t>();
    const auto fill = input.Read<char>();
    const auto number = input.Read<double>();
    const auto spec = input.Read<double>();
    const auto moment = input.Read<double>();
    const auto n = input.Read<int32_t>();
    const auto kind = input.Read<uint8_t>();
    NumberSeparators separators;
    separators.decimal = input.ReadText(input.Read<uint8_t>() % 4);
    separators.thousands = input.ReadText(input.Read<uint8_t>() % 4);
    const std::string text = input.Rest();

    auto flag = [flags](int bit) { return (flags >> bit & 1) != 0; };
    CheckNumText(MakeValue(kind, n, number, text), fill, flag(0), spec, flag(1), flag(2),
                 separators);
    CheckTimeText(flag(7), moment);
    CheckDateText(flag(4), flag(5), flag(6), moment, flag(7));
    CheckNames(n, flag(3));
    return 0;
}
