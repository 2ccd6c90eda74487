// Number, time-of-day and padding text. Numbers are formatted here rather than by the C
// library or the Windows number formatter: the separators are the caller's, whatever the
// process locale, and grouping is always by three digits.
#include "NumberText.h"

#include <cmath>

#include "DateTime.h"
#include "DecimalRounding.h"

namespace {

// A field wider than this is no number field any more; wider specs are clamped to it.
constexpr int MaxFieldWidth = 1024;

struct FieldFormat {
    int width = 0;  // 0: as long as the number needs
    int decimals = 0;
};

// 6.2 means width 6 with 2 decimals: the whole part is the width, the first decimal digit
// the number of decimals (rounded, ties to even, so 6.2's binary 6.19999... still gives 2).
FieldFormat ReadFieldFormat(double spec) {
    FieldFormat format;
    if (!std::isfinite(spec)) return format;
    const double whole = std::trunc(spec);
    if (whole > 0) format.width = whole > MaxFieldWidth ? MaxFieldWidth : static_cast<int>(whole);
    const double decimals = std::nearbyint((spec - whole) * 10);  // -10 .. 10
    if (decimals > 0) format.decimals = static_cast<int>(decimals);
    return format;
}

std::string GroupedDigits(const std::string& digits, const std::string& separator) {
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

std::string FixedPointText(double x, int decimals, bool grouped,
                           const NumberSeparators& separators) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    const FixedDecimal fixed = RoundToDecimals(x, decimals);
    std::string text = fixed.negative ? "-" : "";
    text +=
        grouped ? GroupedDigits(fixed.integerDigits, separators.thousands) : fixed.integerDigits;
    if (decimals > 0) text += separators.decimal + fixed.fractionDigits;
    return text;
}

// The blank field that stands for a zero not shown: spaces, with the decimal point in place.
std::string BlankField(const FieldFormat& format) {
    if (format.decimals == 0) return std::string(static_cast<size_t>(format.width), ' ');
    const int spacesBeforePoint = format.width - format.decimals - 1;
    std::string field(spacesBeforePoint > 0 ? static_cast<size_t>(spacesBeforePoint) : 0, ' ');
    return PadText(field + ".", format.width, ' ');
}

// Letter case in Windows-1252: ASCII, the accented letters and the few letters at 8A..9F.
unsigned char UpperCase1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A:
            return 0x8A;  // š
        case 0x9C:
            return 0x8C;  // œ
        case 0x9E:
            return 0x8E;  // ž
        case 0xFF:
            return 0x9F;  // ÿ
        default:
            return c;
    }
}

bool MatchesAt(const std::string& text, size_t at, const std::string& pattern, bool caseSensitive) {
    if (caseSensitive) return text.compare(at, pattern.size(), pattern) == 0;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (UpperCase1252(static_cast<unsigned char>(text[at + i])) !=
            UpperCase1252(static_cast<unsigned char>(pattern[i])))
            return false;
    return true;
}

}  // namespace

std::string NumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                    bool withSign, const NumberSeparators& separators) {
    const FieldFormat format = ReadFieldFormat(spec);
    const double x = value.AsDouble();

    std::string text;
    if (showZero || x != 0) {
        text = FixedPointText(x, format.decimals, grouped, separators);
        if (text.size() < static_cast<size_t>(format.width))
            text.insert(0, static_cast<size_t>(format.width) - text.size(), ' ');
        if (fill != ' ')
            for (char& c : text)
                if (c == ' ') c = fill;
    } else {
        text = BlankField(format);
    }

    if (withSign && !text.empty()) {
        if (text.front() == '-')
            text.insert(1, " ");
        else
            text.insert(0, "+ ");
    }
    return text;
}

std::string NumText(const Value& value, char fill, bool showZero, double spec, bool grouped,
                    bool withSign) {
    return NumText(value, fill, showZero, spec, grouped, withSign, UserNumberSeparators());
}

std::string TimeText(bool withSeconds, double moment) {
    const auto milliseconds = TimeOfDayMilliseconds(moment);
    if (!milliseconds) return "";
    const int32_t seconds = *milliseconds / 1000;  // milliseconds are dropped
    // Hours run from 0 to 23: never grouped, so no need for the user's separators.
    std::string text = std::to_string(seconds / 3600) + ":" + Pad2(seconds / 60 % 60);
    if (withSeconds) text += ":" + Pad2(seconds % 60);
    return text;
}

std::string PadText(const std::string& text, int32_t width, char fill) {
    const bool keepLeft = width > 0;
    const size_t size =
        keepLeft ? static_cast<size_t>(width) : static_cast<size_t>(-static_cast<int64_t>(width));
    if (text.size() >= size)
        return keepLeft ? text.substr(0, size) : text.substr(text.size() - size);
    const std::string padding(size - text.size(), fill);
    return keepLeft ? text + padding : padding + text;
}

std::string LeftText(const std::string& text, int32_t n) {
    if (n <= 0) return "";
    return text.substr(0, static_cast<size_t>(n));
}

std::string Pad2(int32_t n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(0, "0");
    return text;
}

std::string ReplaceText(const std::string& text, const std::string& oldText,
                        const std::string& newText, bool caseSensitive) {
    if (oldText.empty() || oldText.size() > text.size()) return text;
    std::string result;
    size_t i = 0;
    while (i + oldText.size() <= text.size()) {
        if (MatchesAt(text, i, oldText, caseSensitive)) {
            result += newText;
            i += oldText.size();
        } else {
            result += text[i++];
        }
    }
    result.append(text, i, std::string::npos);
    return result;
}
