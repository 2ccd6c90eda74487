// The frames' rows, written as the walk goes and handed on in pieces.
#include "FramesCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "FrameStats.h"

namespace report {
namespace {

constexpr std::string_view Header =
    "Application,ProcessID,SwapChainAddress,Runtime,SyncInterval,PresentFlags,AllowsTearing,"
    "PresentMode,WasBatched,DwmNotified,Dropped,TimeInSeconds,MsBetweenPresents,"
    "MsBetweenDisplayChange,MsInPresentAPI,MsUntilRenderComplete,MsUntilDisplayed\r\n";
// Everything before TimeInSeconds, the same on every row.
constexpr std::string_view RowStart = "fsx.exe,0,0x0000000000000000,Other,-1,0,0,Unknown,0,0,0,";
constexpr std::string_view RowEnd = ",NA,NA,NA,NA\r\n";

constexpr size_t PieceBytes = 64 * 1024;

// A value of zero or more with the given decimals after a full stop, digits only: no
// locale has a say.
void AppendFixed(std::string& out, double value, int decimals) {
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const auto scaled = static_cast<int64_t>(std::llround(std::max(0.0, value) * double(scale)));
    out += std::to_string(scaled / scale);
    out += '.';
    const std::string fraction = std::to_string(scaled % scale);
    out.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    out += fraction;
}

}  // namespace

FramesCsvWriter::FramesCsvWriter(const Recording& recording, CsvOutput output)
    : output_(std::move(output)), pending_(Header), clock_(recording) {}

void FramesCsvWriter::OnEvent(const Event& event) {
    clock_.OnEvent(event);
    pauses_.OnEvent(event);
}

void FramesCsvWriter::OnFrameTimes(const recording::FrameTimes& times) { frameTimes_ = times; }

void FramesCsvWriter::OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) {
    const std::optional<recording::FrameTimes> frameTimes = std::exchange(frameTimes_, {});
    // A sample's frame times may add up to a little more than its rounded rate says: its
    // frames then start where the ones before them ended.
    const double start = std::max(clock_.Now(), lastFrameEnd_);
    clock_.OnSample(sample, absence);
    if (absence || pauses_.Paused()) return;
    const double equalFrame = SampleSeconds(sample.raw) * 1000 / FramesPerSample;
    double sinceStart = 0;  // in milliseconds
    for (size_t i = 0; i < recording::FrameTimesPerSample; ++i) {
        const double milliseconds = frameTimes ? (*frameTimes)[i] / 10.0 : equalFrame;
        sinceStart += milliseconds;
        Row(start + sinceStart / 1000, milliseconds);
    }
    lastFrameEnd_ = start + sinceStart / 1000;
}

void FramesCsvWriter::Row(double endSeconds, double milliseconds) {
    pending_ += RowStart;
    AppendFixed(pending_, endSeconds, 6);
    pending_ += ',';
    AppendFixed(pending_, milliseconds, 3);
    pending_ += RowEnd;
    if (pending_.size() >= PieceBytes) {
        output_(pending_);
        pending_.clear();
    }
}

void FramesCsvWriter::OnEnd() {
    output_(pending_);
    pending_.clear();
}

}  // namespace report
