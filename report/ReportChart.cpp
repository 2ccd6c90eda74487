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
#include "Segments.h"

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
    bool byTime = false;
    double seconds = 0;  // the width's time, on a time scale
};

}  // namespace

class RunChart::Drawing {
public:
    Drawing(const Recording& recording, Scale scale, std::string title)
        : recording_(recording),
          count_(recording.sampleCount),
          scale_(scale),
          title_(std::move(title)),
          oneLinePerEvent_(recording.eventCount <= MaxSingleEventLines),
          clock_(recording) {
        if (count_ >= static_cast<size_t>(PlotWidth)) {
            raw_.resize(PlotWidth);
            smoothed_.resize(PlotWidth);
        }
    }

    void OnEvent(const Event& event) {
        clock_.OnEvent(event);
        AddToEventLines(event);
        if (!pauses_.OnEvent(event)) return;  // no cut: the pause goes on or stays off
        if (pauseOpen_) {
            if (pauseStart_)
                pauseClosedFrom_ = *pauseStart_;
            else
                emptyPauseHere_ = true;  // opened at this boundary too
        }
        pauseOpen_ = pauses_.Paused();
        pauseStart_.reset();  // set when the boundary's place is known
    }

    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) {
        const double x = X();
        Settle(x);
        if (!raw_.empty()) {
            const size_t column = Column(x);
            if (!absence) raw_[column].Add(sample.raw);
            smoothed_[column].Add(sample.smoothed);
        } else {
            steps_.push_back(Step{x, x, sample, absence.has_value()});
            stepOpen_ = true;
        }
        if (absence) absence_ = PendingAbsence{x, absence->seconds};
        clock_.OnSample(sample, absence);
        ++sample_;
    }

    void OnEnd() {
        const double x = X();
        Settle(x);
        if (pauseOpen_) AddBand(pauseBands_, pauseStart_.value_or(x), x, 0);
        pauseOpen_ = false;
    }

    std::string Draw() const {
        std::string out;
        const int width = Left + PlotWidth + Right;
        const int height = Top + PlotHeight + Bottom + (scale_.byTime ? TimeAxisHeight : 0);
        // Inline in HTML: the parser gives the element its SVG namespace by itself.
        out += "<svg class=\"graphique\" viewBox=\"0 0 " + std::to_string(width) + " " +
               std::to_string(height) + "\" role=\"img\">\n";
        out += "<title>" + title_ + "</title>\n";
        out +=
            "<defs><pattern id=\"hachures-pause\" width=\"6\" height=\"6\" "
            "patternUnits=\"userSpaceOnUse\"><path d=\"M0 6L6 0M-1 1L1 -1M5 7L7 5\" "
            "stroke=\"" +
            std::string(Silver) + "\" stroke-width=\"1.2\"/></pattern></defs>\n";
        out += "<rect x=\"" + Num(Left) + "\" y=\"" + Num(Top) + "\" width=\"" + Num(PlotWidth) +
               "\" height=\"" + Num(PlotHeight) + "\" fill=\"#FFFFFF\"/>\n";
        DrawPauses(out);
        DrawAbsences(out);
        DrawGrid(out);
        if (scale_.byTime) DrawTimeAxis(out);
        DrawEventLines(out);
        if (!raw_.empty())
            DrawColumns(out);
        else
            DrawSteps(out);
        DrawMarkNumbers(out);
        out += "</svg>\n";
        return out;
    }

private:
    // The chart's x at the boundary the walk is at: before the next sample, or at the end.
    double X() const {
        if (scale_.byTime) return Left + std::min(clock_.Now() / scale_.seconds, 1.0) * PlotWidth;
        if (count_ == 0) return Left;
        return Left + static_cast<double>(sample_) * PlotWidth / static_cast<double>(count_);
    }
    // A crisp one-pixel vertical line sits on a half pixel.
    static double LineX(double x) { return std::floor(x) + 0.5; }

    // The pixel column of the sample at x.
    size_t Column(double x) const {
        if (!scale_.byTime)
            return static_cast<size_t>(static_cast<uint64_t>(sample_) * PlotWidth / count_);
        return static_cast<size_t>(std::clamp(std::floor(x) - Left, 0.0, PlotWidth - 1.0));
    }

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

    // The event lines drawn as one: from the first to the last, count of them, in file order.
    struct EventLine {
        double x = 0;  // once its boundary's place is known
        Event first, last;
        size_t count = 0;
        std::optional<Event> firstMark;
    };

    // Each event on its own line while they are few; else the events of a pixel column
    // share one. The lines wait for their boundary's place (on a time scale, the lines
    // before a sample may still move the clock).
    void AddToEventLines(const Event& event) {
        if (oneLinePerEvent_ || pendingLines_.empty())
            pendingLines_.push_back(EventLine{0, event, event, 0, std::nullopt});
        EventLine& line = pendingLines_.back();
        line.last = event;
        ++line.count;
        if (!line.firstMark && event.kind == EventKind::Mark) line.firstMark = event;
    }

    // The boundary before the next sample (or the end) is at x: what waited for it is placed.
    void Settle(double x) {
        for (EventLine& line : pendingLines_) {
            line.x = LineX(x);
            if (!oneLinePerEvent_ && !lines_.empty() && lines_.back().x == line.x) {
                EventLine& before = lines_.back();
                before.last = line.last;
                before.count += line.count;
                if (!before.firstMark) before.firstMark = line.firstMark;
            } else {
                lines_.push_back(std::move(line));
            }
        }
        pendingLines_.clear();
        if (pauseClosedFrom_) AddBand(pauseBands_, *pauseClosedFrom_, x, 0);
        if (emptyPauseHere_) AddBand(pauseBands_, x, x, 0);
        pauseClosedFrom_.reset();
        emptyPauseHere_ = false;
        if (pauseOpen_ && !pauseStart_) pauseStart_ = x;
        if (absence_) AddBand(absenceBands_, absence_->x, x, absence_->seconds);
        absence_.reset();
        if (stepOpen_) steps_.back().x1 = x;
        stepOpen_ = false;
    }

    std::string BandRect(const char* cssClass, const Band& band, const std::string& fill) const {
        return "<rect class=\"" + std::string(cssClass) + "\" x=\"" + Num(band.x0) + "\" y=\"" +
               Num(Top) + "\" width=\"" + Num(band.x1 - band.x0) + "\" height=\"" +
               Num(PlotHeight) + "\" fill=\"" + fill + "\"";
    }

    void DrawPauses(std::string& out) const {
        for (const Band& band : pauseBands_)
            out += BandRect("pause", band, "url(#hachures-pause)") + "/>\n";
    }

    // An absence is no rate: a grey band where its sample stands, its length in its title,
    // and no red value (its 0 would read as a stall).
    void DrawAbsences(std::string& out) const {
        for (const Band& band : absenceBands_) {
            const std::string title =
                band.count == 1 ? "Absence du simulateur : " + DurationText(band.seconds)
                                : FrenchNumber(static_cast<double>(band.count), 0) +
                                      " absences du simulateur : " + DurationText(band.seconds);
            out +=
                BandRect("absence", band, AbsenceGrey) + "><title>" + title + "</title></rect>\n";
        }
    }

    static void DrawGrid(std::string& out) {
        out += "<g stroke=\"" + std::string(Silver) + "\" stroke-width=\"1\">";
        for (int i = 0; i <= TopFps / 10; ++i) {
            const double y = Row(10 * i) + (i == 0 ? -0.5 : 0.5);
            out += "<path d=\"M" + Num(Left) + " " + Num(y) + "H" + Num(Left + PlotWidth) + "\"/>";
        }
        out += "</g>\n<g class=\"echelle\" font-family=\"sans-serif\" font-size=\"9\">";
        for (int i = 1; i < TopFps / 10; ++i) {
            const std::string label = std::to_string(10 * i);
            const std::string y = Num(Row(10 * i) + 3);
            out += "<text x=\"" + Num(Left - 3) + "\" y=\"" + y + "\" text-anchor=\"end\">" +
                   label + "</text><text x=\"" + Num(Left + PlotWidth + 3) + "\" y=\"" + y + "\">" +
                   label + "</text>";
        }
        out += "</g>\n";
    }

    // Ticks and labels every so many minutes, ten of them at most, under the plot.
    void DrawTimeAxis(std::string& out) const {
        const double minutes = scale_.seconds / 60;
        int step = 0;
        for (const int s : {1, 2, 5, 10, 15, 30, 60, 120, 180, 360, 720, 1440, 2880}) {
            step = s;
            if (minutes / step <= 10) break;
        }
        out += "<g class=\"temps\" font-family=\"sans-serif\" font-size=\"9\">";
        for (int m = 0; m <= minutes; m += step) {
            const double x = std::floor(Left + m * 60 / scale_.seconds * PlotWidth) + 0.5;
            const double y = Top + PlotHeight;
            out += "<path d=\"M" + Num(x) + " " + Num(y) + "V" + Num(y + 3) + "\" stroke=\"" +
                   Silver + "\"/><text x=\"" + Num(x) + "\" y=\"" + Num(y + 12) +
                   "\" text-anchor=\"" + (m == 0 ? "start" : "middle") + "\">" + ElapsedText(m) +
                   "</text>";
        }
        out += "</g>\n";
    }

    std::string EventLineTitle(const EventLine& line) const {
        std::string title = EventWithTimeText(line.first, recording_.day);
        if (line.count > 1)
            title += " … " + EventWithTimeText(line.last, recording_.day) + " (" +
                     FrenchNumber(static_cast<double>(line.count), 0) + " lignes d'événement)";
        return HtmlEscape(title);
    }

    void DrawEventLines(std::string& out) const {
        out += "<g stroke=\"" + std::string(Silver) + "\" stroke-width=\"1\">\n";
        for (const EventLine& line : lines_) {
            const std::string x = Num(line.x);
            out += "<line class=\"" + std::string(line.firstMark ? "marque" : "evenement") +
                   "\" x1=\"" + x + "\" y1=\"" + Num(Top) + "\" x2=\"" + x + "\" y2=\"" +
                   Num(Top + PlotHeight) + "\"><title>" + EventLineTitle(line) +
                   "</title></line>\n";
        }
        out += "</g>\n";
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

    // Many samples per pixel column: each column shows the span of its values.
    void DrawColumns(std::string& out) const {
        std::string bluePath, redPath;
        for (int column = 0; column < PlotWidth; ++column) {
            const Range& smoothed = smoothed_[static_cast<size_t>(column)];
            const Range& raw = raw_[static_cast<size_t>(column)];
            if (smoothed.Empty()) continue;
            const int x = Left + column;
            bluePath +=
                "M" + Num(x + 1) + " " + Num(Row(smoothed.high)) + "V" + Num(Row(smoothed.low) + 2);
            if (!raw.Empty())
                redPath +=
                    "M" + Num(x + 0.5) + " " + Num(Row(raw.high)) + "V" + Num(Row(raw.low) + 1);
        }
        // Kadrel puts the red pixel over the blue dot; here a column's red span would hide the
        // blue one altogether, so the smoothed values come last.
        WritePath(out, "brute", redPath, Red, 1);
        WritePath(out, "lissee", bluePath, Blue, 2);
    }

    // Fewer samples than columns: each sample is a level step as wide as its share.
    void DrawSteps(std::string& out) const {
        std::string bluePath, redPath;
        for (const Step& step : steps_) {
            const std::string x0 = Num(step.x0);
            const std::string x1 = Num(step.x1);
            bluePath += "M" + x0 + " " + Num(Row(step.sample.smoothed) + 1) + "H" + x1;
            if (!step.absent)
                redPath += "M" + x0 + " " + Num(Row(step.sample.raw) + 0.5) + "H" + x1;
        }
        WritePath(out, "lissee", bluePath, Blue, 2);
        WritePath(out, "brute", redPath, Red, 1);
    }

    static void WritePath(std::string& out, const char* cssClass, const std::string& path,
                          const char* colour, int strokeWidth) {
        if (path.empty()) return;
        out += "<path class=\"" + std::string(cssClass) + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"" + std::to_string(strokeWidth) + "\" d=\"" + path + "\"/>\n";
    }

    // As on Kadrel's chart: the number's right edge on its line, on a white background. A
    // line that stands for several marks shows the first one's number; a number that would
    // cover the one before it is left out.
    void DrawMarkNumbers(std::string& out) const {
        out += "<g class=\"numeros\" font-family=\"sans-serif\" font-size=\"9\">\n";
        double lastRight = -std::numeric_limits<double>::infinity();
        for (const EventLine& line : lines_) {
            if (!line.firstMark) continue;
            const std::string number = std::to_string(line.firstMark->mark);
            const double right = line.x - 0.5;
            const double width = 5.5 * static_cast<double>(number.size()) + 2;
            if (!oneLinePerEvent_ && right - width < lastRight) continue;
            lastRight = right;
            out += "<rect x=\"" + Num(right - width) + "\" y=\"" + Num(Top + 1) + "\" width=\"" +
                   Num(width) + "\" height=\"10\" fill=\"#FFFFFF\"/><text x=\"" + Num(right - 1) +
                   "\" y=\"" + Num(Top + 9) + "\" text-anchor=\"end\">" + number + "</text>\n";
        }
        out += "</g>\n";
    }

    // A sample drawn as a step, while there are fewer than columns.
    struct Step {
        double x0 = 0, x1 = 0;
        Sample sample;
        bool absent = false;
    };
    struct PendingAbsence {
        double x = 0;
        double seconds = 0;
    };

    const Recording& recording_;
    const size_t count_;
    const Scale scale_;
    const std::string title_;
    const bool oneLinePerEvent_;
    RunClock clock_;
    PauseTracker pauses_;
    size_t sample_ = 0;  // the next sample's index

    std::vector<Range> raw_, smoothed_;  // per column, when there are enough samples
    std::vector<Step> steps_;            // else
    bool stepOpen_ = false;              // the last step's end is the next boundary
    std::vector<EventLine> lines_, pendingLines_;
    std::vector<Band> pauseBands_, absenceBands_;
    bool pauseOpen_ = false;                 // the walk is in a paused segment
    std::optional<double> pauseStart_;       // its start, once placed
    std::optional<double> pauseClosedFrom_;  // a pause from there ends at the next boundary
    bool emptyPauseHere_ = false;            // a pause without samples at the next boundary
    std::optional<PendingAbsence> absence_;  // the last sample's, to the next boundary
};

RunChart::RunChart(const Recording& recording)
    : drawing_(std::make_unique<Drawing>(recording, Scale{},
                                         "Fréquence d'images de tout l'enregistrement")) {}

RunChart::RunChart(const Recording& recording, double seconds)
    : drawing_(
          std::make_unique<Drawing>(recording, Scale{true, std::max(seconds, 1.0)},
                                    "Fréquence d'images de " + HtmlEscape(recording.fileName))) {}

RunChart::~RunChart() = default;

void RunChart::OnEvent(const Event& event) { drawing_->OnEvent(event); }

void RunChart::OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) {
    drawing_->OnSample(sample, absence);
}

void RunChart::OnEnd() { drawing_->OnEnd(); }

std::string RunChart::Svg() const { return drawing_->Draw(); }

std::string ChartSvg(const Recording& recording) {
    RunChart chart(recording);
    WalkRun(recording, {&chart});
    return chart.Svg();
}

std::string TimedChartSvg(const Recording& recording, double seconds) {
    RunChart chart(recording, seconds);
    WalkRun(recording, {&chart});
    return chart.Svg();
}

}  // namespace report
