// Windows-1252 <-> UTF-8. Windows-1252 is Latin-1 apart from the bytes 80 to 9F, which hold
// typographic characters (euro, quotes, dashes, "œ", ...) instead of control codes.
#include "TextEncoding.h"

#include <cstdint>

namespace report {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Bytes 80..9F; Replacement where Windows-1252 defines no character.
constexpr char32_t High1252[32] = {
    0x20AC,      Replacement, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, Replacement, 0x017D, Replacement,
    Replacement, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, Replacement, 0x017E, 0x0178,
};

char32_t CharacterOf1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? High1252[byte - 0x80] : byte;
}

// The Windows-1252 byte of a character, or "?" when it has none.
char ByteOf1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (High1252[i] == c && c != Replacement) return static_cast<char>(0x80 + i);
    return '?';
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the UTF-8 character at text[at]; returns its length, or 0 when the sequence is
// malformed (bad lead or continuation byte, overlong form, surrogate, beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char byte : text)
        AppendUtf8(out, CharacterOf1252(static_cast<unsigned char>(byte)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, at, c);
        out += length ? ByteOf1252(c) : '?';
        at += length ? length : 1;
    }
    return out;
}

size_t AppendUtf16AsCp1252(std::string_view bytes, bool bigEndian, bool last, std::string& out) {
    const auto unitAt = [&](size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    out.reserve(out.size() + bytes.size() / 2 + 1);
    size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (unit < 0xD800 || unit > 0xDFFF) {
            out += ByteOf1252(unit);
            continue;
        }
        // A high surrogate whose partner may come with the next bytes waits for them.
        if (!last && unit < 0xDC00 && at + 3 >= bytes.size()) return at;
        // A pair of surrogates is one character beyond U+FFFF, none of which Windows-1252
        // holds; the pair gives one "?", as does a surrogate alone.
        const bool paired = unit < 0xDC00 && at + 3 < bytes.size() && unitAt(at + 2) >= 0xDC00 &&
                            unitAt(at + 2) <= 0xDFFF;
        if (paired) at += 2;
        out += '?';
    }
    if (at < bytes.size() && last) {
        out += '?';
        at = bytes.size();
    }
    return at;
}

std::string Utf16ToCp1252(std::string_view bytes, bool bigEndian) {
    std::string out;
    AppendUtf16AsCp1252(bytes, bigEndian, true, out);
    return out;
}

bool IsMultiByteUtf8(std::string_view text) {
    bool multiByte = false;
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, at, c);
        if (length == 0) return false;
        multiByte = multiByte || length > 1;
        at += length;
    }
    return multiByte;
}

}  // namespace report
