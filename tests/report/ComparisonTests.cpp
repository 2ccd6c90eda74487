// The comparison of the stretches between marks.
#include <gtest/gtest.h>

#include "Comparison.h"
#include "RecordingBuilder.h"
#include "ReportPage.h"

using namespace report;

namespace {

std::vector<Stretch> Compare(const Recording& recording) { return StudyRun(recording).stretches; }

// Three settings tried in turn, at 30, 45 and 60 frames per second.
RecordingFile ThreeSteps() {
    RecordingFile file;
    file.NewFileHeader("14:07:33")
        .Samples(30, 20)
        .Mark(1, "14:08:00")
        .Samples(45, 30)
        .Mark(2, "14:09:00")
        .Samples(60, 40)
        .Event("Arrêt de l'enregistrement", "14:10:00");
    return file;
}

}  // namespace

TEST(Comparison, StepsOfThirtyFortyFiveAndSixty) {
    const LoadedRecording recording = ReadAsRecording(ThreeSteps().Bytes());
    const std::vector<Stretch> stretches = Compare(recording);

    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_FALSE(stretches[0].fromMark);
    EXPECT_EQ(stretches[0].toMark->mark, 1);
    EXPECT_EQ(stretches[1].fromMark->mark, 1);
    EXPECT_EQ(stretches[1].toMark->mark, 2);
    EXPECT_EQ(stretches[2].fromMark->mark, 2);
    EXPECT_FALSE(stretches[2].toMark);

    EXPECT_DOUBLE_EQ(stretches[0].stats.meanFps, 30);
    EXPECT_DOUBLE_EQ(stretches[1].stats.meanFps, 45);
    EXPECT_DOUBLE_EQ(stretches[2].stats.meanFps, 60);
    const double reference = stretches[0].stats.meanFps;
    EXPECT_NEAR(*PercentChange(reference, stretches[1].stats.meanFps), 50, 1e-9);
    EXPECT_NEAR(*PercentChange(reference, stretches[2].stats.meanFps), 100, 1e-9);
    EXPECT_DOUBLE_EQ(*PercentChange(60, 45), -25);
    EXPECT_FALSE(PercentChange(0, 45));

    // The page shows the same changes, the French way.
    const std::string page = WriteReportPage(recording);
    EXPECT_NE(page.find(Utf8(u8"+50\u00A0%")), std::string::npos);
    EXPECT_NE(page.find(Utf8(u8"+100\u00A0%")), std::string::npos);
    EXPECT_NE(page.find(Utf8(u8"45,0")), std::string::npos);
    EXPECT_NE(page.find(Utf8(u8"Marque 1 &rarr; Marque 2")), std::string::npos);
    EXPECT_NE(page.find(Utf8(u8"Avant la marque 1")), std::string::npos);
}

TEST(Comparison, NoMarkNoComparison) {
    RecordingFile file;
    file.NewFileHeader("14:07:33").Samples(30, 20);
    const LoadedRecording recording = ReadAsRecording(file.Bytes());
    EXPECT_TRUE(Compare(recording).empty());
    EXPECT_NE(WriteReportPage(recording).find(Utf8(u8"rien à comparer")), std::string::npos);
}

TEST(Comparison, StretchesBetweenMarksSpanOtherEventsAndLeavePausesOut) {
    RecordingFile file;
    file.NewFileHeader("14:07:33")  // nothing measured before the first mark
        .Mark(1, "14:08:00")
        .Samples(40, 10)
        .Event("Début pause", "14:08:10")
        .Samples(2, 5)
        .Event("Fin de la pause", "14:08:20")
        .Samples(40, 10)
        .Event("Déconnecté de FSX", "14:08:30")
        .Event("Connecté à FSX", "14:08:40")
        .Samples(0, 38, 1)  // the ten seconds away, as Kadrel writes them
        .Samples(40, 9)
        .Mark(2, "14:09:00")
        .Mark(4, "14:09:01")  // mark 3 was placed while not recording
        .Samples(80, 10)
        .Mark(5, "14:09:30");  // nothing after the last mark
    const LoadedRecording recording = ReadAsRecording(file.Bytes());
    const std::vector<Stretch> stretches = Compare(recording);

    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_EQ(stretches[0].fromMark->mark, 1);
    EXPECT_EQ(stretches[0].stats.samples, 29u);
    EXPECT_EQ(stretches[0].stats.absences, 1u);
    EXPECT_EQ(stretches[0].pausedSamples, 5u);
    EXPECT_DOUBLE_EQ(stretches[0].stats.meanFps, 40);
    EXPECT_EQ(stretches[1].fromMark->mark, 2);
    EXPECT_EQ(stretches[1].toMark->mark, 4);
    EXPECT_FALSE(stretches[1].stats.HasData());  // shown, empty
    EXPECT_EQ(stretches[2].toMark->mark, 5);
    EXPECT_NEAR(*PercentChange(stretches[0].stats.meanFps, stretches[2].stats.meanFps), 100, 1e-9);
}
