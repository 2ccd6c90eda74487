// Fuzz target: the run report on arbitrary file contents. The first byte picks the file's
// name (with or without a date in it); the rest are the file's bytes. The reader must never
// crash, every sample must fall in exactly one segment, every recording gets a page, the
// file read in small pieces gives the same page, and a comparison made of what the page was
// made of is the one made by reading the file again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "RecordingReader.h"
#include "ReportPage.h"
#include "SideBySidePage.h"
#include "RunStudy.h"
#include "RunWalk.h"
#include "Segments.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The bytes in pieces of 1 to 7 bytes: where the pieces are cut must change nothing.
class Pieces final : public report::RecordingSource {
public:
    explicit Pieces(std::string bytes) : bytes_(std::move(bytes)) {}
    void Read(const std::function<void(std::string_view)>& take) const override {
        const std::string_view bytes = bytes_;
        for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece % 7 + 1)
            take(bytes.substr(at, piece));
    }

private:
    const std::string bytes_;
};

void CheckRecording(const report::Recording& recording) {
    Require(recording.skipped.size() <= report::Recording::MaxKeptSkippedLines);
    Require(recording.skipped.size() <= recording.skippedCount);
    Require(recording.sampleCount + recording.eventCount + recording.skippedCount <=
            recording.lineCount);
    Require(recording.clockFloors.size() == recording.eventCount);

    size_t next = 0;
    report::SegmentCutter cutter([&](report::Segment&& segment) {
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
    });
    report::WalkRun(recording, {&cutter});
    Require(next == recording.sampleCount);

    const report::RunStudy study = report::StudyRun(recording);
    Require(study.listedSegments.size() <= report::MaxListedSegments);
    Require(study.stretches.size() <= report::MaxListedStretches + 2);
    for (const auto& stretch : study.stretches)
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

    // The same file read in small pieces reads alike, to the byte of its page.
    const report::ReadResult inPieces =
        report::ReadRecording(std::make_shared<Pieces>(std::string(bytes)), path);
    Require(inPieces.problem == read.problem);
    if (inPieces.recording) {
        Require(inPieces.recording->lineCount == read.recording->lineCount);
        Require(inPieces.recording->clockFloors == read.recording->clockFloors);
        // The comparison made of what the pages were made of, as made by reading again.
        // (The file twice, as a pilot may give it: each time a page and a material.)
        std::optional<report::PageMaterial> material, again;
        Require(report::WriteReportPage(*inPieces.recording, &material) == page.html);
        Require(report::WriteReportPage(*read.recording, &again) == page.html);
        const report::Recording* pieces = &*inPieces.recording;
        const report::Recording* whole = &*read.recording;
        Require(report::WriteSideBySidePageFromMaterial({{pieces, &*material}, {whole, &*again}}) ==
                report::WriteSideBySidePage({pieces, whole}));
    }
    return 0;
}
