// Segments between the event lines that change what is being measured.
#include "Segments.h"

namespace report {
namespace {

// Every event line but the pause-display switches changes what is measured.
bool IsSegmentBoundary(EventKind kind) {
    return kind != EventKind::PauseDisplayOn && kind != EventKind::PauseDisplayOff;
}

void Close(const Recording& recording, Segment& segment, size_t endSample,
           std::vector<Segment>& segments) {
    segment.sampleCount = endSample - segment.firstSample;
    if (!segment.paused) {
        FrameStatsBuilder builder;
        builder.Add(recording, segment.firstSample, segment.sampleCount);
        segment.stats = builder.Finish();
    }
    segments.push_back(segment);
}

}  // namespace

std::vector<Segment> CutIntoSegments(const Recording& recording) {
    std::vector<Segment> segments;
    Segment current;
    // A pause lasts from its start to its end, through reconnections. A start or resumption
    // of recording ends it: the file says nothing of the time in between, when its end may
    // have gone unwritten, and taking every later sample for paused would lose them all.
    bool paused = false;
    for (size_t i = 0; i < recording.events.size(); ++i) {
        const Event& event = recording.events[i];
        if (!IsSegmentBoundary(event.kind)) continue;
        current.closing = i;
        Close(recording, current, event.samplesBefore, segments);

        if (event.kind == EventKind::PauseStarted) paused = true;
        if (event.kind == EventKind::PauseEnded) paused = false;
        const bool restart =
            event.kind == EventKind::RecordingStarted || event.kind == EventKind::RecordingResumed;
        current = Segment{};
        current.pauseStateUnknown = restart && paused;
        if (restart) paused = false;
        current.opening = i;
        current.firstSample = event.samplesBefore;
        current.paused = paused;
    }
    Close(recording, current, recording.samples.size(), segments);
    return segments;
}

std::optional<int64_t> WallSeconds(const Recording& recording, const Segment& segment) {
    if (!segment.opening || !segment.closing) return std::nullopt;
    const int64_t seconds =
        recording.events[*segment.closing].seconds - recording.events[*segment.opening].seconds;
    if (seconds < 0) return std::nullopt;
    return seconds;
}

FrameStats UnpausedStats(const Recording& recording, const std::vector<Segment>& segments) {
    FrameStatsBuilder builder;
    for (const Segment& segment : segments)
        if (!segment.paused) builder.Add(recording, segment.firstSample, segment.sampleCount);
    return builder.Finish();
}

}  // namespace report
