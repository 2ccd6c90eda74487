// The comparison table's HTML: a column per stretch between marks, a row per figure, each
// change against the first stretch coloured as a gain or a loss.
#include "ComparisonTable.h"

#include <functional>
#include <optional>

#include "FrenchFigures.h"
#include "HtmlText.h"

namespace report {
namespace {

constexpr size_t StretchesPerTable = 6;
const std::string Missing = "—";

std::string MarkName(const Recording& recording, size_t event) {
    return HtmlEscape(recording::EventLabel(EventKind::Mark, recording.events[event].mark));
}

std::string MarkTime(const Recording& recording, size_t event) {
    return HtmlEscape(RunTimeText(recording.events[event].seconds, recording.day));
}

std::string StretchHeading(const Recording& recording, const Stretch& stretch) {
    std::string title, times;
    if (!stretch.fromMark) {
        title = "Avant la marque " + std::to_string(recording.events[*stretch.toMark].mark);
        times = "jusqu'à " + MarkTime(recording, *stretch.toMark);
    } else if (!stretch.toMark) {
        title = MarkName(recording, *stretch.fromMark) + " &rarr; fin";
        times = "depuis " + MarkTime(recording, *stretch.fromMark);
    } else {
        title = MarkName(recording, *stretch.fromMark) + " &rarr; " +
                MarkName(recording, *stretch.toMark);
        times =
            MarkTime(recording, *stretch.fromMark) + " – " + MarkTime(recording, *stretch.toMark);
    }
    return "<th>" + title + "<br><span class=\"heures\">" + times + "</span></th>";
}

// Empty where the stretch has no such figure (a low of too few frames).
using Figure = std::function<std::optional<double>(const FrameStats&)>;

// A figure of each stretch with its change against the reference below it.
std::string FigureRow(const std::string& name, const std::vector<const Stretch*>& stretches,
                      const FrameStats* reference, int decimals, const Figure& figure) {
    std::string row = "<tr><th class=\"texte\">" + name + "</th>";
    for (const Stretch* stretch : stretches) {
        const FrameStats& stats = stretch->stats;
        const std::optional<double> value =
            stats.HasData() ? figure(stats) : std::optional<double>();
        if (!value) {
            row += "<td>" + Missing + "</td>";
            continue;
        }
        row += "<td>" + FrenchNumber(*value, decimals);
        if (reference) {
            const std::optional<double> from = figure(*reference);
            if (&stats == reference) {
                row += "<br><span class=\"ecart\">référence</span>";
            } else {
                const auto change = from ? PercentChange(*from, *value) : std::nullopt;
                // Coloured only when it shows: sums of times differ in their last bits, and a
                // change that reads "0 %" is none.
                const bool shows = change && FrenchPercentChange(*change) != FrenchPercentChange(0);
                const char* sign = !shows ? "" : *change > 0 ? " plus" : " moins";
                row += "<br><span class=\"ecart" + std::string(sign) + "\">" +
                       (change ? FrenchPercentChange(*change) : Missing) + "</span>";
            }
        }
        row += "</td>";
    }
    return row + "</tr>\n";
}

std::string ShareRow(const std::string& name, const std::vector<const Stretch*>& stretches,
                     const std::function<double(const FrameStats&)>& part) {
    std::string row = "<tr><th class=\"texte\">" + name + "</th>";
    for (const Stretch* stretch : stretches) {
        const FrameStats& stats = stretch->stats;
        row += "<td>" + (stats.HasData() ? FrenchShare(part(stats), stats.seconds) : Missing) +
               "</td>";
    }
    return row + "</tr>\n";
}

std::string TextRow(const std::string& name, const std::vector<const Stretch*>& stretches,
                    const std::function<std::string(const Stretch&)>& text) {
    std::string row = "<tr><th class=\"texte\">" + name + "</th>";
    for (const Stretch* stretch : stretches)
        row += "<td>" + text(*stretch) + "</td>";
    return row + "</tr>\n";
}

std::string Table(const Recording& recording, const std::vector<const Stretch*>& stretches,
                  const FrameStats* reference) {
    std::string html = "<table class=\"comparaison\">\n<thead><tr><th></th>";
    for (const Stretch* stretch : stretches)
        html += StretchHeading(recording, *stretch);
    html += "</tr></thead>\n<tbody>\n";
    html += TextRow("Mesures", stretches, [](const Stretch& s) {
        std::string text = FrenchNumber(static_cast<double>(s.stats.samples), 0);
        if (s.pausedSamples)
            text += "<br><span class=\"part\">+&nbsp;" +
                    FrenchNumber(static_cast<double>(s.pausedSamples), 0) + "&nbsp;en pause</span>";
        return text;
    });
    html += TextRow("Temps mesuré", stretches, [](const Stretch& s) {
        return s.stats.HasData() ? DurationText(s.stats.seconds) : Missing;
    });
    const auto any = [&](const std::function<bool(const FrameStats&)>& has) {
        for (const Stretch* stretch : stretches)
            if (has(stretch->stats)) return true;
        return false;
    };
    if (any([](const FrameStats& s) { return s.absences > 0; }))
        html += TextRow("Absences", stretches, [](const Stretch& s) {
            return s.stats.absences ? DurationText(s.stats.absentSeconds) : Missing;
        });
    html += FigureRow("Moyenne (FPS)", stretches, reference, 1,
                      [](const FrameStats& s) { return s.meanFps; });
    html +=
        FigureRow("P1 (FPS)", stretches, reference, 0, [](const FrameStats& s) { return s.p1Fps; });
    html += FigureRow("1&nbsp;% bas (FPS)", stretches, reference, 1,
                      [](const FrameStats& s) { return s.onePercentLowFps; });
    if (any([](const FrameStats& s) { return s.tenthPercentLowFps.has_value(); }))
        html += FigureRow("0,1&nbsp;% bas (FPS)", stretches, reference, 1,
                          [](const FrameStats& s) { return s.tenthPercentLowFps; });
    html += FigureRow("Minimum (FPS)", stretches, reference, 0,
                      [](const FrameStats& s) { return s.minFps; });
    html += FigureRow("Maximum (FPS)", stretches, reference, 0,
                      [](const FrameStats& s) { return s.maxFps; });
    html += ShareRow("Temps &lt;&nbsp;30&nbsp;FPS", stretches,
                     [](const FrameStats& s) { return s.secondsBelow30; });
    html += ShareRow("Temps &lt;&nbsp;20&nbsp;FPS", stretches,
                     [](const FrameStats& s) { return s.secondsBelow20; });
    return html + "</tbody>\n</table>\n";
}

}  // namespace

std::string ComparisonTables(const Recording& recording, const std::vector<Stretch>& stretches) {
    if (stretches.empty())
        return "<p>Aucune marque dans cet enregistrement : rien à comparer. Pour comparer "
               "deux réglages, placez une marque (bouton «&nbsp;Marque&nbsp;») avant et "
               "après chaque changement.</p>\n";

    const FrameStats* reference = nullptr;
    for (const Stretch& stretch : stretches)
        if (!reference && stretch.stats.HasData()) reference = &stretch.stats;

    std::string html;
    for (size_t first = 0; first < stretches.size(); first += StretchesPerTable) {
        std::vector<const Stretch*> part;
        for (size_t i = first; i < stretches.size() && i < first + StretchesPerTable; ++i)
            part.push_back(&stretches[i]);
        html += Table(recording, part, reference);
    }
    return html;
}

}  // namespace report
