// Cuts a run into segments at every mark, pause start and end, connection change, change of
// the simulation's running state, and start, resumption and stop of recording.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "FrameStats.h"
#include "Recording.h"

namespace report {

struct Segment {
    std::optional<size_t> opening;  // index in Recording::events; empty: the file's start
    std::optional<size_t> closing;  // likewise; empty: the file's end
    size_t firstSample = 0;
    size_t sampleCount = 0;
    bool paused = false;  // between "Début pause" and "Fin de la pause": left out of figures
    // Opened by a start or resumption of recording that ended an open pause: whether the
    // simulator was still paused is not known; its samples are counted.
    bool pauseStateUnknown = false;
    FrameStats stats;  // of its samples; empty when paused
};

// Every segment in order, empty ones included (two lines in a row make one); together they
// hold every sample exactly once.
std::vector<Segment> CutIntoSegments(const Recording& recording);

// Seconds between the lines that bound the segment; empty at the file's ends or when the
// clock went back in between.
std::optional<int64_t> WallSeconds(const Recording& recording, const Segment& segment);

// Figures of every sample outside the paused segments.
FrameStats UnpausedStats(const Recording& recording, const std::vector<Segment>& segments);

}  // namespace report
