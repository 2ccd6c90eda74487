// A recording as an inline SVG chart drawn the way Kadrel draws its own: raw rates in red,
// smoothed rates in blue, a silver grid with labels on both sides, silver lines at events,
// numbered silver lines at marks, paused stretches hatched and absences as grey bands. Left
// to right is the time from the recording's start (RunTimeline.h), with the minutes marked
// under the plot: each sample as wide as the time it stands for, every line at its own time,
// pauses and absences as long as they lasted. The vertical scale fits the recording's rates;
// the rare values above it are clipped, and marked so at the top of the plot.
//
// The chart is gathered along a walk through the recording (RunWalk.h) and keeps only what it
// draws, which does not grow with the recording: many samples share a column of the time
// line, which shows their lowest and highest values; past a few hundred event lines, those
// of a column share one line, its title naming the first and the last; pauses and absences
// that would overlap are drawn as one band. It is drawn once the walk is over, on any time
// scale at least as long as the recording: its own, or the longest of recordings stacked one
// above the other.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Recording.h"
#include "RunWalk.h"

namespace report {

// The time the chart's width stands for and the rate at the top of its plot.
struct ChartScale {
    double seconds = 0;
    int32_t topFps = 0;
};

class RunChart final : public RunVisitor {
public:
    // Holds nothing of the recording once made: it may go before the chart is drawn.
    explicit RunChart(const Recording& recording);
    RunChart(RunChart&&) noexcept;
    RunChart& operator=(RunChart&&) noexcept;
    ~RunChart() override;

    void OnEvent(const Event& event) override;
    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) override;
    void OnEnd() override;

    // Once the walk is over: the scale that fits the recording alone (its length, and a top
    // just above nearly all of its raw rates).
    ChartScale OwnScale() const;
    // SVG markup (Windows-1252); title is HTML. A scale shorter than the recording ends it on
    // the right edge.
    std::string Svg(const std::string& title, const ChartScale& scale) const;
    // On its own scale, titled as the chart of a whole recording.
    std::string Svg() const;

private:
    class Drawing;
    std::unique_ptr<Drawing> drawing_;
};

// With a walk of its own. Throws SourceReadError when the recording cannot be read again.
std::string ChartSvg(const Recording& recording);

}  // namespace report
