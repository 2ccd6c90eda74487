// Reads a recording file's bytes as Kadrel writes them (Windows-1252, CR LF). What an editor
// may make of it reads too: LF or CR alone, UTF-16 with its byte-order mark, UTF-8 with or
// without one, UTF-8 lines among Windows-1252 ones. Lines that are not Kadrel's are counted and
// kept for the report; a file that holds no recording at all gets a message instead.
//
// The bytes come in pieces (RecordingSource.h) and are never held whole: a first read tells
// what the file holds (Recording.h); the pages read its lines again (ReadLines, RunWalk.h).
#pragma once

#include <memory>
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
// Throws SourceReadError when the source cannot be read.
ReadResult ReadRecording(std::shared_ptr<const RecordingSource> source, std::string_view path);
// The same for bytes in memory.
ReadResult ReadRecording(std::string_view bytes, std::string_view path);

// What a read through a recording's lines is told, in file order.
class RecordingLines {
public:
    virtual ~RecordingLines() = default;
    virtual void OnSample(const Sample& sample) = 0;
    virtual void OnEvent(const Event& event) = 0;
    // Told just before OnSample when the sample's line carries its frame times.
    virtual void OnFrameTimes(const recording::FrameTimes&) {}
};

// Reads the recording's lines again, as ReadRecording read them, from its source. Throws
// SourceReadError when the source cannot be read again.
void ReadLines(const Recording& recording, RecordingLines& lines);

}  // namespace report
