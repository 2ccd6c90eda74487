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

TEST(Absences, SamplesThatSpanADisconnectionALoadOrMoreThanTheirClock) {
    constexpr auto Away = AbsenceKind::Disconnection;
    constexpr auto Load = AbsenceKind::Suspension;
    constexpr auto Clock = AbsenceKind::LongerThanClock;
    const struct {
        const char* name;
        RecordingFile file;
        std::vector<Absence> expected;
    } cases[] = {
        // The reconnection's sample lasted at least the minute between the two lines (more
        // than the 20 s a 0 stands for); the first connection's sample is ten true frames.
        {"one minute away", SteadyRunWithOneMinuteAway(), {{180, 60, Away}}},
        {"the run's first connection",
         RecordingFile()
             .NewFileHeader("20:00:00")
             .Event("Connecté à FSX", "20:00:01")
             .Samples(50, 300)
             .Event("Arrêt de l'enregistrement", "20:01:01"),
         {}},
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
         {{0, 20, Clock}, {1, 10, Clock}}},
        // Without a line after them, samples have no clock to fit in.
        {"no line after",
         RecordingFile().Event("Simulation reprise", "14:00:00").Samples(0, 2),
         {}},
        // A 25 s load: the first sample after it spans the load (10 frames in 25.2 s, "0"),
        // though the minute after it would leave room for the 20 s a 0 stands for.
        {"a load",
         RecordingFile()
             .Samples(40, 40)
             .Event("Simulation suspendue", "14:00:01")
             .Event("Simulation reprise", "14:00:26")
             .Samples(0, 40, 1)
             .Samples(40, 240)
             .Event("Arrêt de l'enregistrement", "14:01:27"),
         {{40, 25, Load}}},
        // Frames measured while suspended: the sample after the resumption spans none of it.
        {"frames during a suspension",
         RecordingFile()
             .Event("Simulation suspendue", "14:00:00")
             .Samples(40, 3)
             .Event("Simulation reprise", "14:00:01")
             .Samples(40, 3)
             .Event("Arrêt de l'enregistrement", "14:00:02"),
         {}},
        // Lines in a row: the connection counts even when another line follows it, and the
        // time away runs from the first disconnection since the last sample.
        {"two reconnections then a mark",
         RecordingFile()
             .Samples(40, 3)
             .Event("Déconnecté de FSX", "14:00:00")
             .Event("Connecté à FSX", "14:00:30")
             .Event("Déconnecté de FSX", "14:00:40")
             .Event("Connecté à FSX", "14:01:30")
             .Mark(1, "14:01:30")
             .Samples(0, 1)
             .Samples(40, 3)
             .Event("Simulation suspendue", "14:02:00"),
         {{3, 90, Away}}},
        // A simulator that quits suspends its simulation first: one stretch, named after the
        // disconnection, as long as the longer of the two.
        {"a suspension around a disconnection",
         RecordingFile()
             .Samples(40, 3)
             .Event("Simulation suspendue", "14:00:00")
             .Event("Déconnecté de FSX", "14:00:01")
             .Event("Connecté à FSX", "14:01:31")
             .Event("Simulation reprise", "14:01:35")
             .Samples(0, 1)
             .Event("Arrêt de l'enregistrement", "14:01:36"),
         {{3, 95, Away}}},
        // A disconnection with samples after it tells nothing of a later connection's wait.
        {"disconnection before earlier samples",
         RecordingFile()
             .Event("Déconnecté de FSX", "14:00:00")
             .Samples(40, 3)
             .Event("Connecté à FSX", "14:01:00")
             .Samples(40, 3)
             .Event("Simulation suspendue", "14:01:01"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedRecording recording = ReadAsRecording(c.file.Bytes());
        ASSERT_EQ(recording.absences.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(recording.absences[i].sample, c.expected[i].sample);
            EXPECT_NEAR(recording.absences[i].seconds, c.expected[i].seconds, 1e-9);
            EXPECT_EQ(recording.absences[i].kind, c.expected[i].kind);
        }
    }
}

TEST(Absences, ASteadyRunStaysSteadyAcrossAOneMinuteAbsence) {
    const LoadedRecording recording = ReadAsRecording(SteadyRunWithOneMinuteAway().Bytes());

    // 360 samples, one of them the minute away: 359 samples of 10 frames in 1/3 s each.
    const FrameStats run = StudyRun(recording).whole;
    EXPECT_EQ(run.samples, 359u);
    EXPECT_NEAR(run.seconds, 359.0 / 3, 1e-9);
    ExpectSteadyAt(run, 30);
    EXPECT_EQ(run.secondsBelow30, 0);
    EXPECT_EQ(run.secondsBelow20, 0);
    EXPECT_EQ(run.absences, 1u);
    EXPECT_NEAR(run.absentSeconds, 60, 1e-9);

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
