// The whole recording as an inline SVG chart drawn the way Kadrel draws its own: raw rates
// in red, smoothed rates in blue, a silver grid every 10 frames per second from 0 to 150
// with labels on both sides, silver lines at events, numbered silver lines at marks, paused
// stretches hatched and absences of the simulator as grey bands. One step along the chart is
// one sample, as in Kadrel.
#pragma once

#include <string>
#include <vector>

#include "Recording.h"
#include "Segments.h"

namespace report {

// SVG markup (Windows-1252), of a size that does not grow with the recording: many samples
// share a pixel column, which shows their lowest and highest values; past a few hundred event
// lines, those of a pixel column share one line, its title naming the first and the last;
// pauses and absences that would overlap are drawn as one band.
std::string ChartSvg(const Recording& recording, const std::vector<Segment>& segments);

// The same chart on a time scale, for recordings stacked one above the other: left to right
// is the time from the recording's start (RunTimeline.h), the whole width the given seconds,
// with the minutes marked under the plot; a recording longer than that ends on the right edge.
std::string TimedChartSvg(const Recording& recording, const std::vector<Segment>& segments,
                          double seconds);

}  // namespace report
