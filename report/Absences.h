// Telling the samples that measure the simulator's absence from those that measure frames.
// The meter times each report from the one before: after a reconnection, the first value
// spans the whole time the simulator was away (about 0.17 frames per second after a minute,
// written "0"). Counted as frames it would read as a long stall and drag every figure down.
//
// Absences are the first sample after each "Connecté à FSX" line, and any sample whose ten
// frames, even at the fastest rate its rounded value allows, would take longer than the
// clock time between the timed lines around it. That clock time is only known at the line
// after the samples: the first read through the file notes it for each line (a raw-rate
// floor, ClockFloor), and the later walks decide each sample as it comes (AbsenceFinder).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Recording.h"

namespace report {

// The lowest raw rate a sample can have between two event lines clockSeconds apart without
// spanning more than that time (the times are whole seconds: up to one more may have
// passed). 0, which leaves every sample measured, when nothing can be told: no line after
// the samples, or the clock set back in between.
uint8_t ClockFloor(std::optional<int64_t> clockSeconds);

class AbsenceFinder {
public:
    explicit AbsenceFinder(const Recording& recording) : floors_(recording.clockFloors) {}

    void OnEvent(const Event& event);
    // The time the sample stands for when it measures an absence; empty when it measures
    // frames.
    std::optional<double> OnSample(const Sample& sample);

private:
    const std::vector<uint8_t>& floors_;
    int32_t floor_ = 0;  // of the lines around the current samples
    // Since the last sample: the last "Déconnecté de FSX", and the time known away before a
    // "Connecté à FSX".
    std::optional<int64_t> disconnectedAt_;
    std::optional<double> connectedAfter_;
};

}  // namespace report
