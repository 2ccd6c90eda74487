// Reads a recording file's bytes as Kadrel writes them (Windows-1252, CR LF; LF alone and
// UTF-8 saved by an editor are accepted too). Lines that are not Kadrel's are counted and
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
