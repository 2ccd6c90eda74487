// Samples that span the simulator's absence: found, measured, and kept out of the figures.
#include <gtest/gtest.h>

#include "Absences.h"
#include "Comparison.h"
#include "FigureChecks.h"
#include "RecordingBuilder.h"
#include "Segments.h"

using namespace report;

namespace {

// A steady 30 frames per second with the simulator away for one minute in the middle, as
// Kadrel writes it: the first value after the reconnection spans the minute (0.17 frames
// per second, written "0", the smoothed value pulled down with it).
RecordingFile SteadyRunWithOneMinuteAway() {
    RecordingFile file;
    file.NewFileHeader("20:00:00")
        .Event("Connecté à FSX", "20:00:01")
        .Samples(30, 90)  // 30 s
        .Mark(1, "20:00:31")
        .Samples(30, 90)
        .Event("Déconnecté de FSX", "20:01:01")
        .Event("Connecté à FSX", "20:02:01")
        .Samples(0, 28, 1)
        .Samples(30, 28, 89)
        .Mark(2, "20:02:31")
        .Samples(30, 90)
        .Event("Arrêt de l'enregistrement", "20:03:01");
    return file;
}

}  // namespace

TEST(Absences, FirstSampleAfterEachConnectionAndSamplesLongerThanTheirClock) {
    const struct {
        const char* name;
        RecordingFile file;
        std::vector<Absence> expected;
    } cases[] = {
        // The first connection's sample, and the reconnection's, which lasted at least the
        // minute between the two lines (more than the 20 s a 0 stands for).
        {"one minute away", SteadyRunWithOneMinuteAway(), {{0, 1.0 / 3}, {180, 60}}},
        // 5 s between the lines around the samples, 6 at most on a clock of whole seconds:
        // 0 (20 s or more) and 1 (over 6.67 s) cannot fit, 2 (4 s at least) can.
        {"longer than the clock",
         RecordingFile()
             .Event("Simulation reprise", "14:00:00")
             .Samples(0, 1)
             .Samples(1, 1)
             .Samples(2, 1)
             .Samples(30, 3)
             .Event("Simulation suspendue", "14:00:05"),
         {{0, 20}, {1, 10}}},
        // Without a line after them, samples have no clock to fit in.
        {"no line after",
         RecordingFile().Event("Simulation reprise", "14:00:00").Samples(0, 2),
         {}},
        // Lines in a row: the connection counts even when another line follows it.
        {"connection then a mark",
         RecordingFile()
             .Event("Connecté à FSX", "14:00:00")
             .Mark(1, "14:00:00")
             .Samples(40, 3)
             .Event("Simulation suspendue", "14:01:00"),
         {{0, 0.25}}},
        // A disconnection with samples after it tells nothing of a later connection's wait.
        {"disconnection before earlier samples",
         RecordingFile()
             .Event("Déconnecté de FSX", "14:00:00")
             .Samples(40, 3)
             .Event("Connecté à FSX", "14:01:00")
             .Samples(40, 3)
             .Event("Simulation suspendue", "14:01:01"),
         {{3, 0.25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedRecording recording = ReadAsRecording(c.file.Bytes());
        ASSERT_EQ(recording.absences.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(recording.absences[i].sample, c.expected[i].sample);
            EXPECT_NEAR(recording.absences[i].seconds, c.expected[i].seconds, 1e-9);
        }
    }
}

TEST(Absences, ASteadyRunStaysSteadyAcrossAOneMinuteAbsence) {
    const LoadedRecording recording = ReadAsRecording(SteadyRunWithOneMinuteAway().Bytes());

    // 360 samples, two of them absences: 358 samples of 10 frames in 1/3 s each.
    const FrameStats run = StudyRun(recording).whole;
    EXPECT_EQ(run.samples, 358u);
    EXPECT_NEAR(run.seconds, 358.0 / 3, 1e-9);
    ExpectSteadyAt(run, 30);
    EXPECT_EQ(run.secondsBelow30, 0);
    EXPECT_EQ(run.secondsBelow20, 0);
    EXPECT_EQ(run.absences, 2u);
    EXPECT_NEAR(run.absentSeconds, 60 + 1.0 / 3, 1e-9);

    // The stretch that holds the absence compares as unchanged.
    const std::vector<Stretch> stretches = StudyRun(recording).stretches;
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_EQ(stretches[1].stats.absences, 1u);
    for (const Stretch& stretch : stretches) {
        EXPECT_NEAR(*PercentChange(stretches[0].stats.meanFps, stretch.stats.meanFps), 0, 1e-9);
        EXPECT_EQ(stretch.stats.minFps, 30);
        EXPECT_EQ(stretch.stats.p1Fps, 30);
    }
}
