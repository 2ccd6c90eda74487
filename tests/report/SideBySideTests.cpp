// Evenings side by side: the columns' order, the page's name, the figures of each recording
// and of each mark against the first recording, the charts on one time scale.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "PageChecks.h"
#include "RecordingBuilder.h"
#include "RecordingReader.h"
#include "RunTimeline.h"
#include "ReportPage.h"
#include "SideBySidePage.h"

using namespace report;

namespace {

// The file names matter as much as the contents: the page takes the dates and hours of its column
// headings from them.
const std::string LastNight = "C:\\Bureau\\Kadrel_05.03.2009, 21h00.txt";
const std::string Tonight = "C:\\Bureau\\Kadrel_06.03.2009, 21h00.txt";

// Last night: 30 fps before mark 1 and up to mark 2 (30 s each), then 60 fps for a minute.
std::string LastNightBytes() {
    // A sample stands for 10 frames, so 90 samples at 30 fps last 30 s and 360 at 60 fps last 60
    // s. The marks and the stop line carry the clock times these durations add up to; change a
    // count and its clock time together, or the chart positions checked below will move.
    return RecordingFile()
        .NewFileHeader("21:00:00")
        .Samples(30, 90)
        .Mark(1, "21:00:30")
        .Samples(30, 90)
        .Mark(2, "21:01:00")
        .Samples(60, 360)
        .Event("Arrêt de l'enregistrement", "21:02:00")
        .Bytes();
}

// Tonight, with the add-on: 30 fps before mark 1, then 60 fps for 30 s; no mark 2.
std::string TonightBytes() {
    return RecordingFile()
        .NewFileHeader("21:00:00")
        .Samples(30, 90)
        .Mark(1, "21:00:30")
        .Samples(60, 180)
        .Event("Arrêt de l'enregistrement", "21:01:00")
        .Bytes();
}

// The expected text is given as u8 literals, so accents and non-breaking spaces are compared as
// UTF-8 bytes, as they stand in the page.
bool Has(std::string_view page, std::u8string_view part) {
    return page.find(Utf8(part)) != std::string_view::npos;
}

// The n-th chart of the page (from 0).
std::string_view Chart(std::string_view page, size_t n) {
    // The first search starts at 0; each later one starts one character past the previous hit, so
    // that it does not find the same tag again.
    size_t from = 0;
    for (size_t i = 0; i <= n; ++i)
        from = page.find("<svg ", from + (i ? 1 : 0));
    if (from == std::string_view::npos) return {};
    // The result is a view into the page, without the closing tag: the page's string must outlive
    // it.
    return page.substr(from, page.find("</svg>", from) - from);
}

// The drawing of a chart's path of that class.
std::string_view PathData(std::string_view chart, std::string_view cssClass) {
    const size_t path = chart.find("<path class=\"" + std::string(cssClass) + "\"");
    if (path == std::string_view::npos) return {};
    // The space before d keeps the search from stopping at an attribute that merely ends in d,
    // such as id. The 4 skips the searched text itself, so the view starts at the first drawing
    // command.
    const size_t from = chart.find(" d=\"", path) + 4;
    return chart.substr(from, chart.find('"', from) - from);
}

}  // namespace

TEST(SideBySide, ColumnsGoOldestFirstAndUndatedNamesLast) {
    // The stamp is read from the file name whatever the folder before it or the "(2)" after it.
    // Index 3 (14h07) comes before 5 (21h59) and 2 (22h00), then 0, a day later. The undated names
    // 1 and 4 keep the order they were given in, not the alphabetical one.
    const std::vector<std::string> paths = {
        "D:\\vols\\Kadrel_06.03.2009, 21h30.txt", "notes.txt", "Kadrel_05.03.2009, 22h00.txt",
        "Kadrel_05.03.2009, 14h07 (2).txt",       "autre.txt", "Kadrel_05.03.2009, 21h59.txt"};
    EXPECT_EQ(SideBySideOrder(paths), (std::vector<size_t>{3, 5, 2, 0, 1, 4}));
}

TEST(SideBySide, PageNamedAfterTheFirstAndLastStampsBesideTheFirst) {
    // A dated name shrinks to its stamp, losing the "(2)". Any other gives its name without
    // extension, with characters Windows forbids turned into underscores and at most 40 characters
    // kept of the 50. In the fourth case the six underscores are the separator and the five
    // replaced characters. A leading dot does not start an extension, so ".profil" and ".txt" stay
    // whole, and a stamp naming a day that does not exist is treated as an undated name.
    const struct {
        std::string first, last, page;
    } cases[] = {
        {LastNight, "D:\\vols\\Kadrel_06.03.2009, 21h30 (2).txt",
         "C:\\Bureau\\Kadrel_comparaison_05.03.2009, 21h00_06.03.2009, 21h30.html"},
        {"/home/pilote/vol du soir.txt", "/tmp/a:b*c?.log",
         "/home/pilote/Kadrel_comparaison_vol du soir_a_b_c_.html"},
        {"notes", ".profil", "Kadrel_comparaison_notes_.profil.html"},
        {"C:\\x\\" + std::string(50, 'v') + ".txt", "C:\\x\\\"<|>\".txt",
         "C:\\x\\Kadrel_comparaison_" + std::string(40, 'v') + "______.html"},
        {"C:\\x\\.txt", "C:\\x\\Kadrel_31.02.2009, 21h00.txt",
         "C:\\x\\Kadrel_comparaison_.txt_Kadrel_31.02.2009, 21h00.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SideBySidePagePath(c.first, c.last), c.page) << c.first << " | " << c.last;
}

TEST(SideBySide, SampleTimesFollowTheSamplesAndTheEventLinesClock) {
    const struct {
        const char* what;
        RecordingFile file;
        std::vector<double> times;
    } cases[] = {
        {"a stop and resumption jump to the resumption's time",
         RecordingFile()
             .NewFileHeader("14:07:33")
             .Samples(40, 4)  // a quarter second each
             .Event("Arrêt de l'enregistrement", "14:07:40")
             .Event("Reprise de l'enregistrement", "14:08:00")
             .Samples(20, 2),
         {0, 0.25, 0.5, 0.75, 27, 27.5, 28}},
        {"the minute away is counted once, by the reconnection's line",
         RecordingFile()
             .NewFileHeader("20:00:00")
             .Samples(50, 2)  // a fifth of a second each
             .Event("Déconnecté de FSX", "20:00:01")
             .Event("Connecté à FSX", "20:01:01")
             .Samples(0, 28, 1)
             .Samples(50, 1),
         {0, 0.2, 61, 61, 61.2}},
        {"a sample longer than its clock stands for time before its line, and takes none here",
         RecordingFile()
             .Event("Simulation reprise", "14:00:00")
             .Samples(0, 1)  // 20 s at least, in 6 at most
             .Samples(40, 3)
             .Event("Simulation suspendue", "14:00:05"),
         {0, 0, 0.25, 0.5, 5}},
        {"a clock set back moves nothing back",
         RecordingFile()
             .NewFileHeader("14:00:10")
             .Samples(10, 1)
             .Mark(1, "14:00:00")
             .Samples(10, 1),
         {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const std::vector<double> times = SampleTimes(ReadAsRecording(c.file.Bytes()));
        ASSERT_EQ(times.size(), c.times.size()) << c.what;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1e-9) << c.what << ", boundary " << i;
    }
}

TEST(SideBySide, WholeRunsAndMarksAgainstTheFirstRecording) {
    const LoadedRecording first = ReadAsRecording(LastNightBytes(), LastNight);
    const LoadedRecording second = ReadAsRecording(TonightBytes(), Tonight);
    const std::string page = WriteSideBySidePage({&first, &second});

    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"fr\">"));
    EXPECT_TRUE(IsMultiByteUtf8(page));
    EXPECT_EQ(TagBalanceProblem(page), "");
    EXPECT_EQ(OutsideReference(page), "");
    EXPECT_TRUE(Has(page, u8"<h1>Comparaison d'enregistrements Kadrel</h1>"));
    EXPECT_TRUE(
        Has(page, u8"<li>Kadrel_05.03.2009, 21h00.txt (jeudi 5 mars 2009) : référence</li>"));

    // Whole runs: 5,400 frames in 2 minutes and 2,700 in one, both 45 fps: no change.
    const size_t whole = page.find(Utf8(u8"<h2>Ensemble de chaque enregistrement</h2>"));
    const size_t marks = page.find(Utf8(u8"<h2>Marque par marque</h2>"));
    ASSERT_LT(whole, marks);
    const std::string wholeRuns = page.substr(whole, marks - whole);
    EXPECT_TRUE(Has(wholeRuns,
                    u8"<th>jeudi 5 mars 2009<br>21&nbsp;h&nbsp;00</th>"
                    u8"<th>vendredi 6 mars 2009<br>21&nbsp;h&nbsp;00</th>"));
    EXPECT_TRUE(Has(wholeRuns, u8"<td>540</td><td>270</td>"));
    EXPECT_TRUE(Has(wholeRuns, u8"<td>2\u00A0min 00\u00A0s</td><td>1\u00A0min 00\u00A0s</td>"));
    // Either recording can be the reference: the changes against each are written, the
    // first one's checked.
    EXPECT_TRUE(Has(wholeRuns,
                    u8"<td>45,0<br><span class=\"ecart\">référence</span>"
                    u8"<span class=\"ecart\">0\u00A0%</span></td>"
                    u8"<td>45,0<br><span class=\"ecart\">0\u00A0%</span>"
                    u8"<span class=\"ecart\">référence</span></td>"));
    EXPECT_TRUE(Has(wholeRuns, u8"<input type=\"radio\" name=\"reference-ensemble\" "
                               u8"id=\"reference-ensemble-1\" checked/><input type=\"radio\" "
                               u8"name=\"reference-ensemble\" id=\"reference-ensemble-2\"/>"));

    // Mark 1 to the next: 30 fps last night, 60 tonight; mark 2 only last night.
    const std::string byMark = page.substr(marks);
    const size_t mark2 = byMark.find("<h3>Marque 2</h3>");
    ASSERT_NE(mark2, std::string::npos);
    const std::string mark1 = byMark.substr(0, mark2);
    EXPECT_TRUE(Has(mark1, u8"<h3>Marque 1</h3>"));
    EXPECT_TRUE(Has(mark1, u8"dès 21:00:30, jusqu'à la marque 2</span>"));
    EXPECT_TRUE(Has(mark1,
                    u8"<td>30,0<br><span class=\"ecart\">référence</span>"
                    u8"<span class=\"ecart moins\">-50\u00A0%</span></td>"
                    u8"<td>60,0<br><span class=\"ecart plus\">+100\u00A0%</span>"
                    u8"<span class=\"ecart\">référence</span></td>"));
    // Mark 2 has one recording only: nothing to pick.
    EXPECT_EQ(page.find("reference-marque-2"), std::string::npos);
    EXPECT_TRUE(Has(byMark.substr(mark2), u8"sans cette marque"));
    EXPECT_TRUE(Has(byMark.substr(mark2),
                    u8"<td>60,0<br><span class=\"ecart\">référence</span></td><td>—</td>"));
    EXPECT_EQ(page.find("<h3>Marque 3"), std::string::npos);
}

TEST(SideBySide, ChartsStackedOnOneTimeScale) {
    const LoadedRecording first = ReadAsRecording(LastNightBytes(), LastNight);
    const LoadedRecording second = ReadAsRecording(TonightBytes(), Tonight);
    const std::string page = WriteSideBySidePage({&first, &second});
    ASSERT_EQ(Occurrences(page, "<svg "), 2u);

    // Two minutes over 960 pixels from x = 26: last night ends on the right edge, tonight's
    // minute halfway; mark 1, 30 s in, stands on the same line in both.
    const std::string_view lastNight = Chart(page, 0), tonight = Chart(page, 1);
    for (const char* path : {"brute", "lissee"}) {
        EXPECT_TRUE(PathData(lastNight, path).starts_with("M26 ")) << path;
        EXPECT_TRUE(PathData(lastNight, path).ends_with("H986")) << path;
        EXPECT_TRUE(PathData(tonight, path).starts_with("M26 ")) << path;
        EXPECT_TRUE(PathData(tonight, path).ends_with("H506")) << path;
    }
    EXPECT_NE(lastNight.find("<line class=\"marque\" x1=\"266.5\""), std::string_view::npos);
    EXPECT_NE(tonight.find("<line class=\"marque\" x1=\"266.5\""), std::string_view::npos);
    EXPECT_NE(lastNight.find("<line class=\"marque\" x1=\"506.5\""), std::string_view::npos);
    // Every half minute under the plot, on both charts.
    for (const std::string_view chart : {lastNight, tonight})
        for (const char8_t* label : {u8">0\u00A0s</text>", u8">30\u00A0s</text>",
                                     u8">1\u00A0min</text>", u8">1\u00A0min\u00A030</text>",
                                     u8">2\u00A0min</text>"})
            EXPECT_TRUE(Has(chart, label)) << Utf8(label);
}

// After a stretch without samples (the simulator away for 90 s), each line stands at its
// own time and the absence is as wide as it lasted.
TEST(SideBySide, LinesAtTheirOwnTimeAfterADisconnection) {
    const LoadedRecording first = ReadAsRecording(LastNightBytes(), LastNight);
    const LoadedRecording second = ReadAsRecording(
        RecordingFile()
            .NewFileHeader("21:00:00")
            .Samples(30, 90)
            .Mark(1, "21:00:30")
            .Samples(30, 90)
            .Event("Déconnecté de FSX", "21:01:00")
            .Event("Connecté à FSX", "21:02:30")
            .Samples(0, 28, 1)  // the 90 s away
            .Samples(30, 89)
            .Mark(2, "21:03:00")
            .Samples(30, 90)
            .Event("Arrêt de l'enregistrement", "21:03:30")
            .Bytes(),
        Tonight);
    const std::string page = WriteSideBySidePage({&first, &second});
    const std::string_view tonight = Chart(page, 1);

    // 210 s over 960 pixels from x = 26: "Déconnecté" 60 s in, "Connecté" 150 s in, mark 2
    // 180 s in; the absence from the one to the other, 90 / 210 × 960 = 411.4 pixels wide.
    EXPECT_TRUE(Has(tonight, u8"<line class=\"evenement\" x1=\"300.5\" y1=\"6\" x2=\"300.5\" "
                             u8"y2=\"306\"><title>Déconnecté de FSX à 21:01:00</title>"));
    EXPECT_TRUE(Has(tonight, u8"<line class=\"evenement\" x1=\"711.5\" y1=\"6\" x2=\"711.5\" "
                             u8"y2=\"306\"><title>Connecté à FSX à 21:02:30</title>"));
    EXPECT_NE(tonight.find("<line class=\"marque\" x1=\"848.5\""), std::string_view::npos);
    EXPECT_TRUE(Has(tonight, u8"<rect class=\"absence\" x=\"300.3\" y=\"6\" width=\"411.4\" "));
    // Last night's two minutes on the same scale: mark 2, 60 s in.
    EXPECT_NE(Chart(page, 0).find("<line class=\"marque\" x1=\"300.5\""), std::string_view::npos);
}

// "Mesures" counts every sample line on every table; the reference of a mark is the first
// recording that has it.
TEST(SideBySide, OneMeaningOfMeasurementsAndTheFirstRecordingWithTheMarkAsReference) {
    const std::string awayBytes = RecordingFile()
                                      .NewFileHeader("21:00:00")
                                      .Samples(30, 90)
                                      .Event("Déconnecté de FSX", "21:00:30")
                                      .Event("Connecté à FSX", "21:01:30")
                                      .Samples(0, 28, 1)
                                      .Samples(30, 89)
                                      .Mark(1, "21:02:00")
                                      .Samples(30, 90)
                                      .Mark(2, "21:02:30")
                                      .Samples(60, 180)
                                      .Event("Arrêt de l'enregistrement", "21:03:00")
                                      .Bytes();
    // The older recording has no mark 2.
    const LoadedRecording first = ReadAsRecording(TonightBytes(), LastNight);
    const LoadedRecording second = ReadAsRecording(awayBytes, Tonight);
    const std::string page = WriteSideBySidePage({&first, &second});

    EXPECT_TRUE(Has(page, u8"<td>270</td><td>450<br><span class=\"part\">dont 1 absence</span></td>"));
    const std::string ownPage = WriteReportPage(second);
    EXPECT_TRUE(Has(ownPage, u8"<th>Mesures</th><td>450 (dont 1 absence)</td>"));

    const std::string mark2 = page.substr(page.find("<h3>Marque 2</h3>"));
    EXPECT_TRUE(Has(mark2, u8"<td>—</td><td>60,0<br><span class=\"ecart\">référence</span></td>"));
}

namespace {

// Bytes in memory that count how many times they are read.
class CountedReads final : public RecordingSource {
public:
    explicit CountedReads(std::string bytes) : bytes_(std::move(bytes)) {}
    void Read(const std::function<void(std::string_view)>& take) const override {
        ++reads;
        take(bytes_);
    }
    mutable int reads = 0;

private:
    const std::string bytes_;
};

}  // namespace

// Each recording read once for what it holds and once for its own page; the comparison is
// made of what those pages were made of, to the byte the page made by reading them again.
TEST(SideBySide, MadeOfTheOwnPagesMaterialWithoutReadingAgain) {
    const auto lastNightBytes = std::make_shared<CountedReads>(LastNightBytes());
    const auto tonightBytes = std::make_shared<CountedReads>(TonightBytes());
    const ReadResult lastNight = ReadRecording(lastNightBytes, LastNight);
    const ReadResult tonight = ReadRecording(tonightBytes, Tonight);
    ASSERT_TRUE(lastNight.recording && tonight.recording);
    std::optional<PageMaterial> lastNightMaterial, tonightMaterial;
    const std::string lastNightPage = WriteReportPage(*lastNight.recording, &lastNightMaterial);
    const std::string tonightPage = WriteReportPage(*tonight.recording, &tonightMaterial);
    ASSERT_TRUE(lastNightMaterial && tonightMaterial);
    const std::string compared = WriteSideBySidePageFromMaterial(
        {{&*lastNight.recording, &*lastNightMaterial}, {&*tonight.recording, &*tonightMaterial}});
    EXPECT_EQ(lastNightBytes->reads, 2);
    EXPECT_EQ(tonightBytes->reads, 2);

    EXPECT_EQ(compared, WriteSideBySidePage({&*lastNight.recording, &*tonight.recording}));
    EXPECT_EQ(lastNightPage, WriteReportPage(*lastNight.recording));
    EXPECT_EQ(tonightPage, WriteReportPage(*tonight.recording));
}
