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

// SVG markup (Windows-1252), of a size that does not grow with the recording's length: many
// samples share a column, which shows their lowest and highest values.
std::string ChartSvg(const Recording& recording, const std::vector<Segment>& segments);

}  // namespace report
