// The segment table's HTML: one row per segment with its bounds, length, samples, time away
// and frame-rate figures, paused segments shown as such.
#include "SegmentTable.h"

#include "FrenchFigures.h"
#include "HtmlText.h"

namespace report {
namespace {

std::string Cell(const std::string& text) { return "<td>" + text + "</td>"; }

std::string BoundText(const Recording& recording, const std::optional<size_t>& event,
                      const char* fileEnd) {
    if (!event) return fileEnd;
    return HtmlEscape(EventWithTimeText(recording.events[*event], recording.day));
}

std::string TimeWithShare(double part, double whole) {
    return DurationText(part) + "<br><span class=\"part\">" + FrenchShare(part, whole) + "</span>";
}

std::string SegmentRow(const Recording& recording, const Segment& segment, size_t number) {
    const auto wall = WallSeconds(recording, segment);
    std::string row = segment.paused ? "<tr class=\"pause\">" : "<tr>";
    row += Cell(std::to_string(number));
    row += "<td class=\"texte\">" + BoundText(recording, segment.opening, "début du fichier") +
           "</td>";
    row +=
        "<td class=\"texte\">" + BoundText(recording, segment.closing, "fin du fichier") + "</td>";
    row += Cell(wall ? DurationText(static_cast<double>(*wall)) : "—");
    row += Cell(FrenchNumber(static_cast<double>(segment.sampleCount), 0));
    if (segment.paused) {
        double seconds = 0;
        for (size_t i = 0; i < segment.sampleCount; ++i)
            seconds += SampleSeconds(recording.samples[segment.firstSample + i].raw);
        row += Cell(segment.sampleCount ? DurationText(seconds) : "—");
        return row + "<td class=\"texte\" colspan=\"9\">en pause : hors calculs</td></tr>\n";
    }
    const FrameStats& stats = segment.stats;
    row += Cell(stats.HasData() ? DurationText(stats.seconds) : "—");
    row += Cell(stats.absences ? DurationText(stats.absentSeconds) : "—");
    if (!stats.HasData()) return row + "<td colspan=\"8\">—</td></tr>\n";
    row += Cell(FrenchNumber(stats.meanFps, 1));
    row += Cell(FrenchNumber(stats.minFps, 0));
    row += Cell(FrenchNumber(stats.maxFps, 0));
    row += Cell(FrenchNumberOrDash(stats.p1Fps, 0));
    row += Cell(FrenchNumberOrDash(stats.onePercentLowFps, 1));
    row += Cell(FrenchNumberOrDash(stats.tenthPercentLowFps, 1));
    row += Cell(TimeWithShare(stats.secondsBelow30, stats.seconds));
    row += Cell(TimeWithShare(stats.secondsBelow20, stats.seconds));
    return row + "</tr>\n";
}

}  // namespace

std::string SegmentTable(const Recording& recording, const std::vector<Segment>& segments) {
    std::string rows;
    size_t shown = 0;
    for (const Segment& segment : segments)
        if (segment.sampleCount > 0 || segment.paused)
            rows += SegmentRow(recording, segment, ++shown);

    std::string html;
    if (shown == 0) {
        html = "<p>Aucun segment ne contient de mesure.</p>\n";
    } else {
        html =
            "<table class=\"segments\">\n<thead><tr><th>N°</th><th class=\"texte\">Début</th>"
            "<th class=\"texte\">Fin</th><th>Durée</th><th>Mesures</th><th>Temps mesuré</th>"
            "<th>Absent</th><th>Moyenne (FPS)</th><th>Min.</th><th>Max.</th><th>P1</th>"
            "<th>1&nbsp;% bas</th><th>0,1&nbsp;% bas</th>"
            "<th>Temps &lt;&nbsp;30&nbsp;FPS</th><th>Temps "
            "&lt;&nbsp;20&nbsp;FPS</th></tr></thead>\n"
            "<tbody>\n" +
            rows + "</tbody>\n</table>\n";
    }
    const size_t hidden = segments.size() - shown;
    if (hidden > 0)
        html += "<p class=\"note\">" + std::to_string(hidden) +
                (hidden == 1 ? " segment sans mesure (deux événements qui se suivent) n'est pas "
                               "listé.</p>\n"
                             : " segments sans mesure (deux événements qui se suivent) ne sont "
                               "pas listés.</p>\n");
    return html;
}

}  // namespace report
