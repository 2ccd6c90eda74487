// Fuzz target: the run report on arbitrary file contents. The first byte picks the file's
// name (with or without a date in it); the rest are the file's bytes. The reader must never
// crash, every sample must fall in exactly one segment, and every recording gets a page.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Comparison.h"
#include "RecordingReader.h"
#include "ReportPage.h"
#include "Segments.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckRecording(const report::Recording& recording) {
    Require(recording.skipped.size() <= report::Recording::MaxKeptSkippedLines);
    Require(recording.skipped.size() <= recording.skippedCount);
    Require(recording.samples.size() + recording.events.size() + recording.skippedCount <=
            recording.lineCount);

    const auto segments = report::CutIntoSegments(recording);
    size_t next = 0;
    for (const auto& segment : segments) {
        Require(segment.firstSample == next);
        next += segment.sampleCount;
        if (segment.stats.HasData()) {
            Require(std::isfinite(segment.stats.meanFps));
            for (const auto& low : {segment.stats.p1Fps, segment.stats.onePercentLowFps,
                                    segment.stats.tenthPercentLowFps})
                // A raw 0 counts as 10 frames in 20 s: 0.5 frames per second.
                if (low)
                    Require(segment.stats.minFps <= *low && *low <= segment.stats.maxFps + 0.5);
            Require(segment.stats.secondsBelow20 <= segment.stats.secondsBelow30);
            Require(segment.stats.secondsBelow30 <= segment.stats.seconds);
        }
    }
    Require(next == recording.samples.size());

    for (const auto& stretch : report::CompareMarks(recording, segments))
        if (stretch.stats.HasData()) Require(stretch.stats.seconds > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view path =
        data[0] & 1 ? "C:\\Bureau\\Kadrel_31.12.2009, 23h59.txt" : "/tmp/vol.txt";
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const report::ReadResult read = report::ReadRecording(bytes, path);
    Require(read.recording.has_value() == read.problem.empty());
    if (read.recording) CheckRecording(*read.recording);

    const report::ReportResult page = report::BuildReportPage(bytes, path);
    Require(page.ok == read.recording.has_value());
    Require(page.ok == !page.html.empty());
    if (page.ok) {
        Require(page.html.starts_with("<!DOCTYPE html>"));
        Require(page.html.ends_with("</html>\n"));
    }
    return 0;
}
