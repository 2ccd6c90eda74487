// Grouping the segments between marks into stretches.
#include "Comparison.h"

namespace report {

std::vector<Stretch> CompareMarks(const Recording& recording,
                                  const std::vector<Segment>& segments) {
    std::vector<Stretch> stretches;
    std::vector<FrameStatsBuilder> builders;
    size_t marks = 0;
    stretches.emplace_back();  // before the first mark
    builders.emplace_back();
    for (const Segment& segment : segments) {
        if (segment.opening && recording.events[*segment.opening].kind == EventKind::Mark) {
            if (++marks > MaxListedStretches + 1) {
                ++stretches.back().joinedMarks;  // in the last stretch, summing the rest
            } else {
                stretches.back().toMark = segment.opening;
                stretches.push_back(Stretch{segment.opening, std::nullopt, {}, 0});
                builders.emplace_back();
            }
        }
        if (segment.paused)
            stretches.back().pausedSamples += segment.sampleCount;
        else
            builders.back().Add(recording, segment.firstSample, segment.sampleCount);
    }
    if (marks == 0) return {};

    for (size_t i = 0; i < stretches.size(); ++i)
        stretches[i].stats = builders[i].Finish();
    if (!stretches.back().stats.HasData()) stretches.pop_back();
    if (!stretches.front().stats.HasData()) stretches.erase(stretches.begin());
    return stretches;
}

std::optional<double> PercentChange(double from, double to) {
    if (from == 0) return std::nullopt;
    return (to - from) / from * 100;
}

}  // namespace report
