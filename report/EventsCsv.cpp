// The event lines' rows, written as the walk goes and handed on in pieces.
#include "EventsCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "RecordingFormat.h"

namespace report {
namespace {

constexpr std::string_view Header = "Temps (s),Événement,Marque\r\n";
constexpr size_t PieceBytes = 64 * 1024;

// Milliseconds after a full stop, digits only.
std::string SecondsText(double seconds) {
    const auto milliseconds = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * 1000));
    const std::string fraction = std::to_string(1000 + milliseconds % 1000);
    return std::to_string(milliseconds / 1000) + "." + fraction.substr(1);
}

// The kind in the file's words: a mark's label without its number.
std::string KindText(const Event& event) {
    std::string label = recording::EventLabel(event.kind, event.mark);
    if (event.kind == EventKind::Mark) label.resize(label.rfind(' '));
    return label;
}

}  // namespace

EventsCsvWriter::EventsCsvWriter(const Recording& recording, CsvOutput output)
    : output_(std::move(output)), pending_(Header), clock_(recording) {}

void EventsCsvWriter::OnEvent(const Event& event) {
    clock_.OnEvent(event);
    pending_ += SecondsText(clock_.Now()) + "," + KindText(event) + ",";
    if (event.kind == EventKind::Mark) pending_ += std::to_string(event.mark);
    pending_ += "\r\n";
    if (pending_.size() >= PieceBytes) {
        output_(pending_);
        pending_.clear();
    }
}

void EventsCsvWriter::OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) {
    clock_.OnSample(sample, absence);
}

void EventsCsvWriter::OnEnd() {
    output_(pending_);
    pending_.clear();
}

}  // namespace report
