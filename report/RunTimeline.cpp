// Sample times from the samples' lengths, kept in step with the event lines' clock.
#include "RunTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FrameStats.h"

namespace report {

std::vector<double> SampleTimes(const Recording& recording) {
    const std::vector<Event>& events = recording.events;
    const int64_t origin = events.empty() ? 0 : events.front().seconds;
    const size_t count = recording.samples.size();
    std::vector<double> times;
    times.reserve(count + 1);
    auto absence = recording.absences.begin();
    size_t event = 0;
    double clock = 0;
    double lastSampleEnd = 0;
    for (size_t i = 0;; ++i) {
        // A clock set back (by the user, between two lines) never moves the samples back.
        for (; event < events.size() && events[event].samplesBefore <= i; ++event)
            clock = std::max(clock, static_cast<double>(events[event].seconds - origin));
        // To the millisecond: sums of thirds of a second land on a line's whole second.
        times.push_back(std::round(clock * 1000) / 1000);
        if (i == count) break;
        if (absence != recording.absences.end() && absence->sample == i) {
            // The time away runs from the last sample; the reconnection's line, written at
            // its end, has mostly set the clock past it already.
            clock = std::max(clock, lastSampleEnd + absence->seconds);
            ++absence;
        } else {
            clock += SampleSeconds(recording.samples[i].raw);
        }
        lastSampleEnd = clock;
    }
    return times;
}

}  // namespace report
