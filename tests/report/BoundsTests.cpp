// The page stays small whatever the recording: the chart draws one column of values per
// pixel and merges the lines and bands that would crowd a pixel, the tables list a few
// dozen rows or columns and sum the rest, the notes are counted past the first few.
#include <gtest/gtest.h>

#include <algorithm>

#include "PageChecks.h"
#include "RecordingBuilder.h"
#include "ReportChart.h"

using namespace report;

namespace {

constexpr size_t PlotWidth = 960;  // the chart's plot, in pixels

// The drawing of a chart's path of that class.
std::string_view PathData(std::string_view chart, std::string_view cssClass) {
    const size_t path = chart.find("<path class=\"" + std::string(cssClass) + "\"");
    if (path == std::string_view::npos) return {};
    const size_t from = chart.find(" d=\"", path) + 4;
    return chart.substr(from, chart.find('"', from) - from);
}

}  // namespace

TEST(PageBounds, ChartDrawsOneColumnPerPixelAndKeepsTheSpike) {
    Recording recording;
    recording.samples.assign(1000000, Sample{30, 30});
    recording.samples[654321].raw = 140;  // one sample, one pixel column among ~1,000
    const std::string svg = ChartSvg(recording, CutIntoSegments(recording));

    const std::string_view red = PathData(svg, "brute");
    EXPECT_LE(static_cast<size_t>(std::count(red.begin(), red.end(), 'M')), PlotWidth);
    // Row of 140 fps: 6 + 300 - 2 * 140.
    EXPECT_EQ(Occurrences(red, " 26V"), 1u) << "the spike's column reaches 140 fps";
    EXPECT_LT(svg.size(), 100000u);
}
