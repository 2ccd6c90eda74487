// Conversions between Windows-1252, the recording file's code page, and UTF-8, the report
// page's encoding. Recordings edited in a modern editor may come back as UTF-8 or UTF-16,
// so the reader also needs to recognise those and bring them back to Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace report {

// Every byte as its Windows-1252 character in UTF-8. The five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) become U+FFFD, the replacement character.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 back to Windows-1252; a character that Windows-1252 cannot hold, and any malformed
// sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view text);

// UTF-16 bytes (no byte-order mark) to Windows-1252; a character that Windows-1252 cannot
// hold, an unpaired surrogate and an odd last byte become "?".
std::string Utf16ToCp1252(std::string_view bytes, bool bigEndian);

// The same for bytes that come in pieces: converts what it can of bytes onto out and returns
// how many bytes it took; the rest (an odd byte, a high surrogate without its partner) waits
// for the next piece. last: no piece follows, the rest becomes "?".
size_t AppendUtf16AsCp1252(std::string_view bytes, bool bigEndian, bool last, std::string& out);

// True when text is well-formed UTF-8 and holds at least one multi-byte character: plain
// ASCII says nothing, and French Windows-1252 text (an "é" followed by a letter or a blank)
// is never well-formed UTF-8.
bool IsMultiByteUtf8(std::string_view text);

}  // namespace report
