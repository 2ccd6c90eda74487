// Telling the samples that measure frames from those that measure a time without them. The
// meter times each report from the one before: after a reconnection, the first value spans
// the whole time the simulator was away (about 0.17 frames per second after a minute,
// written "0"), and after a load (the simulation suspended, then running again) the whole
// load. Counted as frames it would read as a long stall and drag every figure down.
//
// Such a sample spans a disconnection (a "Déconnecté de FSX" line then a "Connecté à FSX"
// line since the sample before it) or a suspended simulation ("Simulation suspendue" then
// "Simulation reprise"), or its ten frames, even at the fastest rate its rounded value
// allows, would take longer than the clock time between the timed lines around it. The
// first connection of a run is none: the meter's first report there only starts its clock,
// and the first value is a true ten frames.
//
// The clock time is only known at the line after the samples: the first read through the
// file notes it for each line (a raw-rate floor, ClockFloor), and the later walks decide each
// sample as it comes (AbsenceFinder).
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
    // The kind of absence and the time the sample stands for; empty when it measures frames.
    std::optional<SampleAbsence> OnSample(const Sample& sample);

private:
    const std::vector<uint8_t>& floors_;
    int32_t floor_ = 0;  // of the lines around the current samples
    // Since the last sample: the first "Déconnecté de FSX" and "Simulation suspendue", and
    // the time from them to a later "Connecté à FSX" and "Simulation reprise".
    std::optional<int64_t> disconnectedAt_, suspendedAt_;
    std::optional<double> awayFor_, suspendedFor_;
};

}  // namespace report
