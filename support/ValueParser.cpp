// The lenient text-to-value reader for stored settings: numbers with thousands groups,
// percentages, durations (H:MM[:SS]) and day.month.year dates with an optional time.
#include "ValueParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "DateTime.h"
#include "TextFields.h"

namespace {

// What one reading found before sign and per cent are applied.
struct Reading {
    enum class Shape { Rejected, Integer, Real, DateTime } shape = Shape::Rejected;
    double number = 0;

    static Reading Rejected() { return {}; }
    static Reading Of(Shape shape, double number) { return {shape, number}; }
};

// The state one call shares between its steps.
struct ParseState {
    std::string text;
    double sign = 1;
    bool percent = false;  // a trailing "%": the number is a hundredth of what is written
};

// Checks the thousands groups after the first apostrophe: each following group is exactly
// three characters without a dot, and the last one ends the text or is followed by the dot.
bool ThousandsGroupsWellFormed(const std::string& text) {
    const size_t first = text.find('\'');
    if (first == std::string::npos) return true;
    std::string_view rest = std::string_view(text).substr(first + 1);
    for (size_t at = rest.find('\''); at != std::string_view::npos; at = rest.find('\'')) {
        if (at != 3 || rest.substr(0, 3).find('.') != std::string_view::npos) return false;
        rest.remove_prefix(4);
    }
    return rest.size() == 3 || (rest.size() > 3 && rest[3] == '.');
}

// Digits that overflow a double keep the value reached before the overflow; a fraction
// too small for a double leaves its whole part (0).
double ValueBeforeOverflow(const std::string& digits) {
    double value = 0;
    for (char c : digits) {
        if (c == '.') break;
        const double next = value * 10 + (c - '0');
        if (!std::isfinite(next)) break;
        value = next;
    }
    return value;
}

Reading ReadNumber(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    std::replace(text.begin(), text.end(), ' ', '\'');
    if (!ThousandsGroupsWellFormed(text)) return Reading::Rejected();
    std::erase(text, '\'');

    if (!AllCharsIn("0123456789.", text)) return Reading::Rejected();
    const bool hasPoint = text.find('.') != std::string::npos;

    // Correctly rounded, so "0.1" reads as the same double as the literal 0.1.
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range)  // more than a double holds, or less
        value = ValueBeforeOverflow(text);
    else if (error != std::errc() || end != text.data() + text.size())
        return Reading::Rejected();
    return Reading::Of(hasPoint ? Reading::Shape::Real : Reading::Shape::Integer, value);
}

// A whole number of a date or time field: the field read by TextToValue, which must give
// an integer (an empty field gives 0). Digits beyond the 32-bit range give their real value.
std::optional<double> ReadWholeNumber(const std::string& field) {
    const Value value = TextToValue(field);
    if (value.Kind() == ValueKind::Integer) return value.IntegerValue();
    if (value.Kind() == ValueKind::Real && AllCharsIn("0123456789", Trim(field)))
        return value.RealValue();
    return std::nullopt;
}

// Two digits below 60.
std::optional<double> ReadSixtieths(const std::string& field) {
    if (field.size() != 2) return std::nullopt;
    const auto value = ReadWholeNumber(field);
    if (!value || *value >= 60) return std::nullopt;
    return value;
}

// H:MM or H:MM:SS, any number of hour digits; the result counts hours.
Reading ReadTime(const ParseState& state) {
    if (state.percent) return Reading::Rejected();
    if (!AllCharsIn("0123456789:", state.text)) return Reading::Rejected();
    std::string rest = state.text;
    const auto hours = ReadWholeNumber(CutField(rest, ":"));
    const auto minutes = ReadSixtieths(CutField(rest, ":"));
    if (!hours || !minutes) return Reading::Rejected();
    double seconds = 0;
    if (!rest.empty()) {
        const auto secondsField = ReadSixtieths(CutField(rest, ":"));
        if (!secondsField) return Reading::Rejected();  // later fields are ignored
        seconds = *secondsField;
    }
    return Reading::Of(Reading::Shape::Real, *hours + *minutes / 60 + seconds / 3600);
}

// A year written with two or four characters; two digits mean 1950..2049.
std::optional<int32_t> ReadYear(const std::string& text) {
    const std::string field = Trim(text);
    if (field.size() != 2 && field.size() != 4) return std::nullopt;
    const Value value = ParseValue(field).value;
    if (value.Kind() != ValueKind::Integer || value.IntegerValue() < 0) return std::nullopt;
    int32_t year = value.IntegerValue();
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    if (year < 1900 || year > 2200) return std::nullopt;
    return year;
}

// day.month.year, optionally followed by a blank and H:MM[:SS] before midnight.
Reading ReadDate(const ParseState& state) {
    if (state.sign < 0 || state.percent) return Reading::Rejected();
    std::string datePart = state.text;
    double timeOfDay = 0;

    if (datePart.find(':') != std::string::npos) {
        std::string timePart = datePart;
        datePart = Trim(CutField(timePart, " "));
        if (!datePart.empty() && datePart.back() == '.') {
            datePart.pop_back();
            datePart = Trim(datePart);
        }
        timePart = Trim(timePart);
        if (datePart.empty() || timePart.empty()) return Reading::Rejected();
        const Reading time = ReadTime(ParseState{timePart});
        if (time.shape == Reading::Shape::Rejected) return Reading::Rejected();
        timeOfDay = time.number / 24;
        if (timeOfDay >= 1) return Reading::Rejected();
    }

    const auto day = ReadWholeNumber(CutField(datePart, "."));
    const auto month = ReadWholeNumber(CutField(datePart, "."));
    const auto year = ReadYear(datePart);
    if (!day || !month || !year || *day < 1 || *day > 31 || *month < 1 || *month > 12)
        return Reading::Rejected();
    const auto dayNumber = static_cast<int32_t>(*day);
    const auto monthNumber = static_cast<int32_t>(*month);
    if (!IsValidDate(*year, monthNumber, dayNumber)) return Reading::Rejected();
    return Reading::Of(Reading::Shape::DateTime,
                       EncodeDate(*year, monthNumber, dayNumber) + timeOfDay);
}

// Applies per cent and sign to a number; a date passes as it is.
ParsedValue Result(const Reading& reading, const ParseState& state) {
    using Shape = Reading::Shape;
    switch (reading.shape) {
        case Shape::Rejected:
            return {Value::Null(), false};
        case Shape::DateTime:
            return {Value::DateTime(reading.number), true};
        case Shape::Integer:
        case Shape::Real:
            break;
    }
    if (state.percent) return {Value::Real(reading.number / 100 * state.sign), true};
    const double number = reading.number * state.sign;
    if (reading.shape == Shape::Integer && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max())
        return {Value::Integer(static_cast<int32_t>(number)), true};
    return {Value::Real(number), true};  // a real, or digits too many for an integer
}

}  // namespace

ParsedValue ParseValue(const std::string& text) {
    const ParsedValue nothing{Value(), true};
    ParseState state{Trim(text)};
    if (state.text.empty()) return nothing;

    if (state.text.back() == '%') {
        state.percent = true;
        state.text = Trim(state.text.substr(0, state.text.size() - 1));
        if (state.text.empty()) return nothing;
    }
    if (state.text.front() == '+') {
        state.text = Trim(state.text.substr(1));
    } else if (state.text.front() == '-') {
        state.sign = -1;
        state.text = Trim(state.text.substr(1));
    }
    if (state.text.empty()) return nothing;

    std::replace(state.text.begin(), state.text.end(), '/', '.');
    std::replace(state.text.begin(), state.text.end(), ',', '.');
    if (state.text.front() == '.') state.text = "0" + state.text;

    const auto dots = std::count(state.text.begin(), state.text.end(), '.');
    if (dots >= 2) return Result(ReadDate(state), state);
    if (state.text.find(':') != std::string::npos) return Result(ReadTime(state), state);
    return Result(ReadNumber(state.text), state);
}

Value TextToValue(const std::string& text) {
    Value value = ParseValue(text).value;
    if (value.IsEmpty() || value.IsNull()) return Value::Integer(0);
    return value;
}
