// Absences from the event lines' times. Times in the file are whole seconds, so the clock
// time between two lines is known to within one second.
#include "Absences.h"

#include <algorithm>

#include "FrameStats.h"

namespace report {
namespace {

// The least time the sample's ten frames can have taken: its value is a rounded rate.
double ShortestSeconds(int32_t raw) {
    return raw > 0 ? FramesPerSample / (raw + 0.5) : SampleSeconds(0);
}

}  // namespace

uint8_t ClockFloor(std::optional<int64_t> clockSeconds) {
    if (!clockSeconds || *clockSeconds < 0) return 0;
    // The shortest time falls as the rate rises: under 1 s from 10 frames per second on.
    int32_t raw = 0;
    while (ShortestSeconds(raw) > static_cast<double>(*clockSeconds) + 1)
        ++raw;
    return static_cast<uint8_t>(raw);
}

void AbsenceFinder::OnEvent(const Event& event) {
    floor_ = event.index < floors_.size() ? floors_[event.index] : 0;
    if (event.kind == EventKind::Disconnected) disconnectedAt_ = event.seconds;
    // Lines in a row before a sample: the last connection among them counts, with the time
    // back to the disconnection before it, if one is among them.
    if (event.kind == EventKind::Connected)
        connectedAfter_ =
            disconnectedAt_
                ? static_cast<double>(std::max<int64_t>(0, event.seconds - *disconnectedAt_))
                : 0.0;
}

std::optional<double> AbsenceFinder::OnSample(const Sample& sample) {
    std::optional<double> absent;
    if (connectedAfter_)
        absent = std::max(SampleSeconds(sample.raw), *connectedAfter_);
    else if (sample.raw < floor_)
        absent = SampleSeconds(sample.raw);
    connectedAfter_.reset();
    disconnectedAt_.reset();
    return absent;
}

}  // namespace report
