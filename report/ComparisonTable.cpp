// The comparison table's HTML: a column per stretch between marks, a row per figure, each
// change against the reference stretch coloured as a gain or a loss.
#include "ComparisonTable.h"

#include "FigureColumns.h"
#include "FrenchFigures.h"
#include "HtmlText.h"

namespace report {
namespace {

std::string MarkName(const Event& mark) {
    return HtmlEscape(recording::EventLabel(EventKind::Mark, mark.mark));
}

std::string MarkTime(const Recording& recording, const Event& mark) {
    return HtmlEscape(RunTimeText(mark.seconds, recording.day));
}

// The stretch's name.
std::string StretchTitle(const Stretch& stretch) {
    if (!stretch.fromMark) return "Avant la marque " + std::to_string(stretch.toMark->mark);
    if (!stretch.toMark) return MarkName(*stretch.fromMark) + " &rarr; fin";
    return MarkName(*stretch.fromMark) + " &rarr; " + MarkName(*stretch.toMark);
}

std::string StretchHeading(const Recording& recording, const Stretch& stretch) {
    std::string title = StretchTitle(stretch), times;
    if (!stretch.fromMark) {
        times = "jusqu'à " + MarkTime(recording, *stretch.toMark);
    } else if (!stretch.toMark) {
        times = "depuis " + MarkTime(recording, *stretch.fromMark);
        if (stretch.joinedMarks > 1)
            times += ", " + FrenchNumber(static_cast<double>(stretch.joinedMarks), 0) +
                     "&nbsp;marques réunies";
    } else {
        times =
            MarkTime(recording, *stretch.fromMark) + " – " + MarkTime(recording, *stretch.toMark);
    }
    return title + "<br><span class=\"heures\">" + times + "</span>";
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

    std::vector<FigureColumn> columns;
    for (const Stretch& stretch : stretches)
        columns.push_back(FigureColumn{StretchHeading(recording, stretch), &stretch.stats,
                                       stretch.pausedSamples, StretchTitle(stretch)});
    std::string html = FigureTables(columns, reference, "marques");
    if (stretches.back().joinedMarks > 1)
        html += "<p class=\"note\">Les passages à partir de la marque " +
                std::to_string(stretches.back().fromMark->mark) +
                " sont réunis dans la dernière colonne : ses chiffres sont ceux de toutes leurs "
                "mesures hors pauses.</p>\n";
    return html;
}

}  // namespace report
