// Reads a recording file's bytes as Kadrel writes them (Windows-1252, CR LF). What an editor
// may make of it reads too: LF or CR alone, UTF-16 with its byte-order mark, UTF-8 with or
// without one, UTF-8 lines among Windows-1252 ones. Lines that are not Kadrel's are counted and
// kept for the report; a file that holds no recording at all gets a message instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Recording.h"

namespace report {

struct ReadResult {
    std::optional<Recording> recording;
    std::string problem;  // for the user, French, Windows-1252; set when there is no recording
};

// path gives the file name (and from it the recording's day); the file is not opened.
ReadResult ReadRecording(std::string_view bytes, std::string_view path);

}  // namespace report
