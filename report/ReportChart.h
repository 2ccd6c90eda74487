// The whole recording as an inline SVG chart drawn the way Kadrel draws its own: raw rates
// in red, smoothed rates in blue, a silver grid every 10 frames per second from 0 to 150
// with labels on both sides, silver lines at events, numbered silver lines at marks, paused
// stretches hatched and absences of the simulator as grey bands. One step along the chart is
// one sample, as in Kadrel.
//
// The chart is made along a walk through the recording (RunWalk.h) and keeps only what it
// draws, which does not grow with the recording: many samples share a pixel column, which
// shows their lowest and highest values; past a few hundred event lines, those of a pixel
// column share one line, its title naming the first and the last; pauses and absences that
// would overlap are drawn as one band.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Recording.h"
#include "RunWalk.h"

namespace report {

class RunChart final : public RunVisitor {
public:
    // One step along the chart per sample.
    explicit RunChart(const Recording& recording);
    // On a time scale, for recordings stacked one above the other: left to right is the time
    // from the recording's start (RunTimeline.h), the whole width the given seconds, with the
    // minutes marked under the plot; a recording longer than that ends on the right edge.
    RunChart(const Recording& recording, double seconds);
    ~RunChart() override;

    void OnEvent(const Event& event) override;
    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) override;
    void OnEnd() override;

    // SVG markup (Windows-1252), once the walk is over.
    std::string Svg() const;

private:
    class Drawing;
    std::unique_ptr<Drawing> drawing_;
};

// Each with a walk of its own. Throw SourceReadError when the recording cannot be read again.
std::string ChartSvg(const Recording& recording);
std::string TimedChartSvg(const Recording& recording, double seconds);

}  // namespace report
