# Turns one of the package's texts, kept in the repository as UTF-8 with LF line ends, into
# what Notepad on any Windows shows correctly: Windows-1252 bytes, CR LF line ends, no
# byte-order mark. "@KADREL_VERSION@" in the text becomes the project's version.
#
#   cmake -DINPUT=guide.txt -DOUTPUT=GUIDE.txt -DVERSION=1.0.0.0 -P WindowsText.cmake
#
# Fails, naming the line, on a character that Windows-1252 lacks. Plain CMake, so that it
# runs wherever the project builds, Windows included.
cmake_minimum_required(VERSION 3.25)

foreach(argument INPUT OUTPUT VERSION)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "WindowsText.cmake: -D${argument}=... is missing")
  endif()
endforeach()

# Reading as text would quietly drop the CR of CR LF, and a NUL would cut the text short: the
# bytes are looked at first.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
string(ASCII 1 marker)  # starts the placeholder of a converted character
if(bytes MATCHES " (0d|00|01)")
  message(FATAL_ERROR "${INPUT}: keep the text with LF line ends and without control characters")
endif()
file(READ "${INPUT}" text)
string(REPLACE "@KADREL_VERSION@" "${VERSION}" text "${text}")

# Windows-1252's characters above 127, by code point: bytes 0x80 to 0x9F (a dash marks the
# five unused ones), then bytes 0xA0 to 0xFF, which are U+00A0 to U+00FF.
set(high_codes
  0x20AC - 0x201A 0x0192 0x201E 0x2026 0x2020 0x2021 0x02C6 0x2030 0x0160 0x2039 0x0152 - 0x017D -
  - 0x2018 0x2019 0x201C 0x201D 0x2022 0x2013 0x2014 0x02DC 0x2122 0x0161 0x203A 0x0153 - 0x017E 0x0178)
foreach(code RANGE 160 255)
  list(APPEND high_codes ${code})
endforeach()

# UTF-8 bytes of a code point below 0x10000.
function(utf8_of code out)
  if(code LESS 0x800)
    math(EXPR b1 "0xC0 | (${code} >> 6)")
    math(EXPR b2 "0x80 | (${code} & 0x3F)")
    string(ASCII ${b1} ${b2} bytes)
  else()
    math(EXPR b1 "0xE0 | (${code} >> 12)")
    math(EXPR b2 "0x80 | ((${code} >> 6) & 0x3F)")
    math(EXPR b3 "0x80 | (${code} & 0x3F)")
    string(ASCII ${b1} ${b2} ${b3} bytes)
  endif()
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# First every UTF-8 sequence becomes an ASCII placeholder (marker and the byte in hex), so
# that a byte already converted can never be taken for part of a sequence; then, once
# nothing else is left outside ASCII, the placeholders become the bytes.
set(byte 128)
foreach(code IN LISTS high_codes)
  if(NOT code STREQUAL "-")
    utf8_of(${code} sequence)
    string(REPLACE "${sequence}" "${marker}${byte}." text "${text}")
  endif()
  math(EXPR byte "${byte} + 1")
endforeach()

string(REGEX MATCH "[^${marker}\t\n -~]" stranger "${text}")
if(NOT stranger STREQUAL "")
  string(FIND "${text}" "${stranger}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")
  message(FATAL_ERROR "${INPUT}:${line}: a character that Windows-1252 cannot hold (or a "
                      "control character); write it another way")
endif()

foreach(byte RANGE 128 255)
  string(ASCII ${byte} character)
  string(REPLACE "${marker}${byte}." "${character}" text "${text}")
endforeach()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
