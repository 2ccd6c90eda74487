// Rounding a double to a fixed number of decimals on its decimal digits.
#include "DecimalRounding.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int SignificantDigits = 15;
// A double's exact decimal expansion has at most 767 significant digits.
constexpr int ExactDigits = 767;

// value = 0.d1 d2 d3 ... x 10^pointPosition: pointPosition digits stand before the point.
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

DecimalDigits ExactDigitsOf(double magnitude) {
    char text[ExactDigits + 16];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, ExactDigits - 1);
    // "d.ddd...e+XX"
    const std::string_view written(text, static_cast<size_t>(result.ptr - text));
    const size_t exponentAt = written.find('e');
    DecimalDigits decimal;
    decimal.digits.reserve(ExactDigits);
    for (char c : written.substr(0, exponentAt))
        if (c != '.') decimal.digits += c;
    int exponent = 0;
    std::string_view exponentText = written.substr(exponentAt + 1);
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    decimal.pointPosition = exponent + 1;
    return decimal;
}

// Keeps the first `keep` digits, rounding half up on the magnitude (away from zero).
void RoundKeeping(DecimalDigits& decimal, int keep) {
    if (keep >= static_cast<int>(decimal.digits.size())) return;
    if (keep < 0) {  // below half a unit of the last kept place
        decimal.digits.clear();
        return;
    }
    const bool up = decimal.digits[static_cast<size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && decimal.digits[static_cast<size_t>(i)] == '9')
        decimal.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++decimal.digits[static_cast<size_t>(i)];
    } else {  // 999 became 1000: one more digit before the point
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.pointPosition;
    }
}

char DigitAt(const DecimalDigits& decimal, int index) {
    return index >= 0 && index < static_cast<int>(decimal.digits.size())
               ? decimal.digits[static_cast<size_t>(index)]
               : '0';
}

}  // namespace

FixedDecimal RoundToDecimals(double value, int decimals) {
    FixedDecimal fixed;
    fixed.fractionDigits.assign(static_cast<size_t>(decimals), '0');
    if (value == 0) {
        fixed.integerDigits = "0";
        return fixed;
    }

    DecimalDigits decimal = ExactDigitsOf(std::fabs(value));
    RoundKeeping(decimal, SignificantDigits);
    RoundKeeping(decimal, decimal.pointPosition + decimals);

    if (decimal.pointPosition > 0 && !decimal.digits.empty()) {
        for (int i = 0; i < decimal.pointPosition; ++i)
            fixed.integerDigits += DigitAt(decimal, i);
    } else {
        fixed.integerDigits = "0";
    }
    for (int i = 0; i < decimals; ++i)
        fixed.fractionDigits[static_cast<size_t>(i)] = DigitAt(decimal, decimal.pointPosition + i);

    const bool allZero = decimal.digits.find_first_not_of('0') == std::string::npos;
    fixed.negative = value < 0 && !allZero;
    return fixed;
}
