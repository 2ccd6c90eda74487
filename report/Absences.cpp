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

// The clock time the simulator is known to have been away before the connection line
// events[connected]: back to the last "Déconnecté de FSX" with no sample in between.
double KnownAwaySeconds(const Recording& recording, size_t connected) {
    const Event& connection = recording.events[connected];
    for (size_t i = connected; i-- > 0;) {
        const Event& event = recording.events[i];
        if (event.samplesBefore != connection.samplesBefore) break;
        if (event.kind == EventKind::Disconnected)
            return static_cast<double>(std::max<int64_t>(0, connection.seconds - event.seconds));
    }
    return 0;
}

}  // namespace

std::vector<Absence> FindAbsences(const Recording& recording) {
    std::vector<Absence> absences;
    const auto add = [&](size_t sample, double awaySeconds) {
        if (!absences.empty() && absences.back().sample == sample) return;
        const double seconds = std::max(SampleSeconds(recording.samples[sample].raw), awaySeconds);
        absences.push_back(Absence{sample, seconds});
    };

    const std::vector<Event>& events = recording.events;
    for (size_t i = 0; i < events.size(); ++i) {
        const size_t first = events[i].samplesBefore;
        const size_t end =
            i + 1 < events.size() ? events[i + 1].samplesBefore : recording.samples.size();
        if (first == end) continue;  // no sample before the next line
        // Lines in a row before these samples: the connection among them, if any, counts.
        for (size_t j = i + 1; j-- > 0 && events[j].samplesBefore == first;)
            if (events[j].kind == EventKind::Connected) {
                add(first, KnownAwaySeconds(recording, j));
                break;
            }
        if (i + 1 == events.size()) continue;  // no line after: no clock time to go by
        const int64_t clock = events[i + 1].seconds - events[i].seconds;
        if (clock < 0) continue;  // the clock was set back in between
        for (size_t s = first; s < end; ++s)
            if (ShortestSeconds(recording.samples[s].raw) > static_cast<double>(clock) + 1)
                add(s, 0);
    }
    return absences;
}

}  // namespace report
