// SVG drawing of a recording. Coordinates are written with a decimal point (SVG's own
// number form), never with the French comma of the page's figures.
#include "ReportChart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "FrenchFigures.h"
#include "HtmlText.h"
#include "NumberText.h"
#include "RunTimeline.h"

namespace report {
namespace {

constexpr int Left = 26;  // room for the left scale
constexpr int PlotWidth = 960;
constexpr int Right = 26;
constexpr int Top = 6;
constexpr int PlotHeight = 300;  // 2 pixels per frame per second
constexpr int Bottom = 6;
constexpr int TimeAxisHeight = 12;  // below the plot, on a time scale
constexpr int TopFps = 150;
constexpr double MinPauseWidth = 3;  // a pause without samples still shows
// Up to this many event lines, each is drawn on its own, as Kadrel draws them; beyond, one
// line stands for all those of a pixel column, so that a file of marks alternating with
// samples cannot make the chart as long as the file.
constexpr size_t MaxSingleEventLines = 200;

constexpr const char* Silver = "#C0C0C0";
constexpr const char* Red = "#FF0000";
constexpr const char* Blue = "#0000FF";
constexpr const char* AbsenceGrey = "#E0E0E0";

std::string Num(double value) {
    char buffer[32];
    const double rounded = std::round(value * 10) / 10;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed,
                      rounded == std::trunc(rounded) ? 0 : 1);
    return std::string(buffer, result.ptr);
}

// The row of a rate: values above the top of the scale stay on the top row.
int Row(int32_t fps) {
    const int32_t clamped = std::clamp(fps, 0, TopFps);
    return Top + PlotHeight -
           static_cast<int>(std::nearbyint(static_cast<double>(PlotHeight) * clamped / TopFps));
}

// Time from a recording's start as the time axis labels it: "40 min", "1 h 30".
std::string ElapsedText(int minutes) {
    if (minutes < 60) return std::to_string(minutes) + "\xA0min";
    return std::to_string(minutes / 60) + "\xA0h\xA0" + Pad2(minutes % 60);
}

// Along the chart, either one step per sample (as Kadrel draws) or the time from the
// recording's start, with the whole width standing for a given time.
struct Scale {
    std::vector<double> sampleTimes;  // empty: one step per sample
    double seconds = 0;               // the width's time, on a time scale
    bool IsTime() const { return !sampleTimes.empty(); }
};

class Chart {
public:
    Chart(const Recording& recording, const std::vector<Segment>& segments, Scale scale,
          std::string title)
        : recording_(recording),
          segments_(segments),
          count_(recording.samples.size()),
          scale_(std::move(scale)),
          title_(std::move(title)) {}

    std::string Draw() {
        const int width = Left + PlotWidth + Right;
        const int height = Top + PlotHeight + Bottom + (scale_.IsTime() ? TimeAxisHeight : 0);
        // Inline in HTML: the parser gives the element its SVG namespace by itself.
        out_ += "<svg class=\"graphique\" viewBox=\"0 0 " + std::to_string(width) + " " +
                std::to_string(height) + "\" role=\"img\">\n";
        out_ += "<title>" + title_ + "</title>\n";
        out_ +=
            "<defs><pattern id=\"hachures-pause\" width=\"6\" height=\"6\" "
            "patternUnits=\"userSpaceOnUse\"><path d=\"M0 6L6 0M-1 1L1 -1M5 7L7 5\" "
            "stroke=\"" +
            std::string(Silver) + "\" stroke-width=\"1.2\"/></pattern></defs>\n";
        out_ += "<rect x=\"" + Num(Left) + "\" y=\"" + Num(Top) + "\" width=\"" + Num(PlotWidth) +
                "\" height=\"" + Num(PlotHeight) + "\" fill=\"#FFFFFF\"/>\n";
        DrawPauses();
        DrawAbsences();
        DrawGrid();
        if (scale_.IsTime()) DrawTimeAxis();
        const std::vector<EventLine> lines = EventLines();
        DrawEventLines(lines);
        DrawSamples();
        DrawMarkNumbers(lines);
        out_ += "</svg>\n";
        return std::move(out_);
    }

private:
    // The chart's x at the boundary before sample i (i = count_ is the right edge).
    double X(size_t i) const {
        if (scale_.IsTime())
            return Left + std::min(scale_.sampleTimes[i] / scale_.seconds, 1.0) * PlotWidth;
        if (count_ == 0) return Left;
        return Left + static_cast<double>(i) * PlotWidth / static_cast<double>(count_);
    }
    // A crisp one-pixel vertical line sits on a half pixel.
    double LineX(size_t i) const { return std::floor(X(i)) + 0.5; }

    // The span x0 .. x1, widened about its middle to width when narrower.
    static std::pair<double, double> AtLeast(double width, double x0, double x1) {
        if (x1 - x0 >= width) return {x0, x1};
        const double middle = (x0 + x1) / 2;
        return {middle - width / 2, middle + width / 2};
    }

    // A band over the plot's height: a pause or an absence. Bands are widened to a few
    // pixels so that a short one still shows, and bands that overlap once widened are drawn
    // as one, so that their number is bounded by the plot's width.
    struct Band {
        double x0 = 0, x1 = 0;
        size_t count = 0;    // pauses or absences it stands for
        double seconds = 0;  // their time, for absences
    };
    static void AddBand(std::vector<Band>& bands, double x0, double x1, double seconds) {
        const auto [from, to] = AtLeast(MinPauseWidth, x0, x1);
        if (!bands.empty() && from < bands.back().x1) {
            Band& last = bands.back();
            last.x1 = std::max(last.x1, to);
            ++last.count;
            last.seconds += seconds;
            return;
        }
        bands.push_back(Band{from, to, 1, seconds});
    }

    std::string BandRect(const char* cssClass, const Band& band, const std::string& fill) const {
        return "<rect class=\"" + std::string(cssClass) + "\" x=\"" + Num(band.x0) + "\" y=\"" +
               Num(Top) + "\" width=\"" + Num(band.x1 - band.x0) + "\" height=\"" +
               Num(PlotHeight) + "\" fill=\"" + fill + "\"";
    }

    void DrawPauses() {
        std::vector<Band> bands;
        for (const Segment& segment : segments_)
            if (segment.paused)
                AddBand(bands, X(segment.firstSample), X(segment.firstSample + segment.sampleCount),
                        0);
        for (const Band& band : bands)
            out_ += BandRect("pause", band, "url(#hachures-pause)") + "/>\n";
    }

    // An absence is no rate: a grey band where its sample stands, its length in its title,
    // and no red value (its 0 would read as a stall).
    void DrawAbsences() {
        std::vector<Band> bands;
        for (const Absence& absence : recording_.absences)
            AddBand(bands, X(absence.sample), X(absence.sample + 1), absence.seconds);
        for (const Band& band : bands) {
            const std::string title =
                band.count == 1 ? "Absence du simulateur : " + DurationText(band.seconds)
                                : FrenchNumber(static_cast<double>(band.count), 0) +
                                      " absences du simulateur : " + DurationText(band.seconds);
            out_ +=
                BandRect("absence", band, AbsenceGrey) + "><title>" + title + "</title></rect>\n";
        }
    }

    bool IsAbsence(size_t sample) const {
        return std::binary_search(
            recording_.absences.begin(), recording_.absences.end(), Absence{sample, 0},
            [](const Absence& a, const Absence& b) { return a.sample < b.sample; });
    }

    void DrawGrid() {
        out_ += "<g stroke=\"" + std::string(Silver) + "\" stroke-width=\"1\">";
        for (int i = 0; i <= TopFps / 10; ++i) {
            const double y = Row(10 * i) + (i == 0 ? -0.5 : 0.5);
            out_ += "<path d=\"M" + Num(Left) + " " + Num(y) + "H" + Num(Left + PlotWidth) + "\"/>";
        }
        out_ += "</g>\n<g class=\"echelle\" font-family=\"sans-serif\" font-size=\"9\">";
        for (int i = 1; i < TopFps / 10; ++i) {
            const std::string label = std::to_string(10 * i);
            const std::string y = Num(Row(10 * i) + 3);
            out_ += "<text x=\"" + Num(Left - 3) + "\" y=\"" + y + "\" text-anchor=\"end\">" +
                    label + "</text><text x=\"" + Num(Left + PlotWidth + 3) + "\" y=\"" + y +
                    "\">" + label + "</text>";
        }
        out_ += "</g>\n";
    }

    // Ticks and labels every so many minutes, ten of them at most, under the plot.
    void DrawTimeAxis() {
        const double minutes = scale_.seconds / 60;
        int step = 0;
        for (const int s : {1, 2, 5, 10, 15, 30, 60, 120, 180, 360, 720, 1440, 2880}) {
            step = s;
            if (minutes / step <= 10) break;
        }
        out_ += "<g class=\"temps\" font-family=\"sans-serif\" font-size=\"9\">";
        for (int m = 0; m <= minutes; m += step) {
            const double x = std::floor(Left + m * 60 / scale_.seconds * PlotWidth) + 0.5;
            const double y = Top + PlotHeight;
            out_ += "<path d=\"M" + Num(x) + " " + Num(y) + "V" + Num(y + 3) + "\" stroke=\"" +
                    Silver + "\"/><text x=\"" + Num(x) + "\" y=\"" + Num(y + 12) +
                    "\" text-anchor=\"" + (m == 0 ? "start" : "middle") + "\">" + ElapsedText(m) +
                    "</text>";
        }
        out_ += "</g>\n";
    }

    // The event lines drawn as one: events first .. end - 1, in file order.
    struct EventLine {
        size_t first = 0, end = 0;
    };

    // Each event on its own line while they are few; else the events of a pixel column
    // share one.
    std::vector<EventLine> EventLines() const {
        const std::vector<Event>& events = recording_.events;
        const bool oneEach = events.size() <= MaxSingleEventLines;
        std::vector<EventLine> lines;
        for (size_t i = 0; i < events.size();) {
            size_t end = i + 1;
            const double column = LineX(events[i].samplesBefore);
            while (!oneEach && end < events.size() && LineX(events[end].samplesBefore) == column)
                ++end;
            lines.push_back(EventLine{i, end});
            i = end;
        }
        return lines;
    }

    bool HasMark(const EventLine& line) const {
        return std::any_of(recording_.events.begin() + static_cast<std::ptrdiff_t>(line.first),
                           recording_.events.begin() + static_cast<std::ptrdiff_t>(line.end),
                           [](const Event& event) { return event.kind == EventKind::Mark; });
    }

    std::string EventLineTitle(const EventLine& line) const {
        const std::vector<Event>& events = recording_.events;
        std::string title = EventWithTimeText(events[line.first], recording_.day);
        const size_t count = line.end - line.first;
        if (count > 1)
            title += " … " + EventWithTimeText(events[line.end - 1], recording_.day) + " (" +
                     FrenchNumber(static_cast<double>(count), 0) + " lignes d'événement)";
        return HtmlEscape(title);
    }

    void DrawEventLines(const std::vector<EventLine>& lines) {
        out_ += "<g stroke=\"" + std::string(Silver) + "\" stroke-width=\"1\">\n";
        for (const EventLine& line : lines) {
            const std::string x = Num(LineX(recording_.events[line.first].samplesBefore));
            out_ += "<line class=\"" + std::string(HasMark(line) ? "marque" : "evenement") +
                    "\" x1=\"" + x + "\" y1=\"" + Num(Top) + "\" x2=\"" + x + "\" y2=\"" +
                    Num(Top + PlotHeight) + "\"><title>" + EventLineTitle(line) +
                    "</title></line>\n";
        }
        out_ += "</g>\n";
    }

    struct Range {
        int32_t low = std::numeric_limits<int32_t>::max();
        int32_t high = std::numeric_limits<int32_t>::min();
        void Add(int32_t v) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        bool Empty() const { return high < low; }
    };

    // The pixel column of sample i.
    size_t Column(size_t i) const {
        if (!scale_.IsTime())
            return static_cast<size_t>(static_cast<uint64_t>(i) * PlotWidth / count_);
        const double x = std::floor(X(i)) - Left;
        return static_cast<size_t>(std::clamp(x, 0.0, PlotWidth - 1.0));
    }

    // Many samples per pixel column: each column shows the span of its values.
    void DrawColumns() {
        std::vector<Range> raw(PlotWidth), smoothed(PlotWidth);
        for (size_t i = 0; i < count_; ++i) {
            const size_t column = Column(i);
            if (!IsAbsence(i)) raw[column].Add(recording_.samples[i].raw);
            smoothed[column].Add(recording_.samples[i].smoothed);
        }
        std::string bluePath, redPath;
        for (int column = 0; column < PlotWidth; ++column) {
            if (smoothed[column].Empty()) continue;
            const int x = Left + column;
            bluePath += "M" + Num(x + 1) + " " + Num(Row(smoothed[column].high)) + "V" +
                        Num(Row(smoothed[column].low) + 2);
            if (!raw[column].Empty())
                redPath += "M" + Num(x + 0.5) + " " + Num(Row(raw[column].high)) + "V" +
                           Num(Row(raw[column].low) + 1);
        }
        // Kadrel puts the red pixel over the blue dot; here a column's red span would hide the
        // blue one altogether, so the smoothed values come last.
        WritePath("brute", redPath, Red, 1);
        WritePath("lissee", bluePath, Blue, 2);
    }

    // Fewer samples than columns: each sample is a level step as wide as its share.
    void DrawSteps() {
        std::string bluePath, redPath;
        for (size_t i = 0; i < count_; ++i) {
            const std::string x0 = Num(X(i));
            const std::string x1 = Num(X(i + 1));
            const Sample& sample = recording_.samples[i];
            bluePath += "M" + x0 + " " + Num(Row(sample.smoothed) + 1) + "H" + x1;
            if (!IsAbsence(i)) redPath += "M" + x0 + " " + Num(Row(sample.raw) + 0.5) + "H" + x1;
        }
        WritePath("lissee", bluePath, Blue, 2);
        WritePath("brute", redPath, Red, 1);
    }

    void DrawSamples() {
        if (count_ >= static_cast<size_t>(PlotWidth))
            DrawColumns();
        else
            DrawSteps();
    }

    void WritePath(const char* cssClass, const std::string& path, const char* colour,
                   int strokeWidth) {
        if (path.empty()) return;
        out_ += "<path class=\"" + std::string(cssClass) + "\" fill=\"none\" stroke=\"" + colour +
                "\" stroke-width=\"" + std::to_string(strokeWidth) + "\" d=\"" + path + "\"/>\n";
    }

    // As on Kadrel's chart: the number's right edge on its line, on a white background. A
    // line that stands for several marks shows the first one's number; a number that would
    // cover the one before it is left out.
    void DrawMarkNumbers(const std::vector<EventLine>& lines) {
        out_ += "<g class=\"numeros\" font-family=\"sans-serif\" font-size=\"9\">\n";
        double lastRight = -std::numeric_limits<double>::infinity();
        const bool oneEach = recording_.events.size() <= MaxSingleEventLines;
        for (const EventLine& line : lines) {
            for (size_t i = line.first; i < line.end; ++i) {
                const Event& event = recording_.events[i];
                if (event.kind != EventKind::Mark) continue;
                const std::string number = std::to_string(event.mark);
                const double right = LineX(event.samplesBefore) - 0.5;
                const double width = 5.5 * static_cast<double>(number.size()) + 2;
                if (!oneEach && right - width < lastRight) break;
                lastRight = right;
                out_ += "<rect x=\"" + Num(right - width) + "\" y=\"" + Num(Top + 1) +
                        "\" width=\"" + Num(width) +
                        "\" height=\"10\" fill=\"#FFFFFF\"/><text x=\"" + Num(right - 1) +
                        "\" y=\"" + Num(Top + 9) + "\" text-anchor=\"end\">" + number + "</text>\n";
                if (!oneEach) break;  // the first mark of the line only
            }
        }
        out_ += "</g>\n";
    }

    const Recording& recording_;
    const std::vector<Segment>& segments_;
    const size_t count_;
    const Scale scale_;
    const std::string title_;
    std::string out_;
};

}  // namespace

std::string ChartSvg(const Recording& recording, const std::vector<Segment>& segments) {
    return Chart(recording, segments, Scale{}, "Fréquence d'images de tout l'enregistrement")
        .Draw();
}

std::string TimedChartSvg(const Recording& recording, const std::vector<Segment>& segments,
                          double seconds) {
    Scale scale{SampleTimes(recording), std::max(seconds, 1.0)};
    return Chart(recording, segments, std::move(scale),
                 "Fréquence d'images de " + HtmlEscape(recording.fileName))
        .Draw();
}

}  // namespace report
