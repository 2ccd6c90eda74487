// The recording format, both ways: the lines the writer makes are the texts the file is
// known by, and each of them reads back as what was written.
#include "RecordingFormat.h"

#include <gtest/gtest.h>

#include <string>

using namespace recording;

namespace {

// 5 March 2009 at h:m:s, as the meter's clock gives it.
double At(int h, int m, int s) { return 39877 + (h * 3600 + m * 60 + s) / 86400.0; }

struct EventCase {
    EventKind kind;
    int32_t mark;
    const char* text;  // the whole line at 9:05:07
};

const EventCase eventCases[] = {
    {EventKind::RecordingStarted, 0, "Début de l'enregistrement à 9:05:07"},
    {EventKind::RecordingResumed, 0, "Reprise de l'enregistrement à 9:05:07"},
    {EventKind::RecordingStopped, 0, "Arrêt de l'enregistrement à 9:05:07"},
    {EventKind::Connected, 0, "Connecté à FSX à 9:05:07"},
    {EventKind::Disconnected, 0, "Déconnecté de FSX à 9:05:07"},
    {EventKind::PauseStarted, 0, "Début pause à 9:05:07"},
    {EventKind::PauseEnded, 0, "Fin de la pause à 9:05:07"},
    {EventKind::SimulationRunning, 0, "Simulation reprise à 9:05:07"},
    {EventKind::SimulationSuspended, 0, "Simulation suspendue à 9:05:07"},
    {EventKind::PauseDisplayOn, 0, "Affichage durant les pauses demandé à 9:05:07"},
    {EventKind::PauseDisplayOff, 0, "Affichage durant les pauses supprimé à 9:05:07"},
    {EventKind::Mark, 1, "Marque 1 à 9:05:07"},
    {EventKind::Mark, 12, "Marque 12 à 9:05:07"},
};

TEST(RecordingFormat, EveryEventLineHasItsTextAndReadsBackAsWritten) {
    for (const EventCase& entry : eventCases) {
        const std::string line = EventLineText(entry.kind, entry.mark, At(9, 5, 7));
        EXPECT_EQ(line, entry.text);
        const auto read = ParseEventLine(line);
        ASSERT_TRUE(read) << entry.text;
        EXPECT_EQ(read->kind, entry.kind) << entry.text;
        EXPECT_EQ(read->mark, entry.mark) << entry.text;
        EXPECT_EQ(read->secondsOfDay, 9 * 3600 + 5 * 60 + 7) << entry.text;
    }
}

TEST(RecordingFormat, EventTimesReadBackAcrossTheDay) {
    const struct {
        int h, m, s;
    } times[] = {{0, 0, 0}, {0, 0, 1}, {9, 59, 59}, {10, 0, 0}, {12, 30, 0}, {23, 59, 59}};
    for (const auto& time : times) {
        const auto read = ParseEventLine(EventLineText(EventKind::Mark, 3, At(time.h, time.m, time.s)));
        ASSERT_TRUE(read) << time.h << ":" << time.m << ":" << time.s;
        EXPECT_EQ(read->secondsOfDay, time.h * 3600 + time.m * 60 + time.s);
    }
}

TEST(RecordingFormat, OnlyTimesOfTheDayAreRead) {
    const struct {
        const char* time;
        bool read;
    } cases[] = {{"23:59:59", true}, {"0:00:00", true}, {"9:05:59", true}, {"9:05:60", false},
                 {"9:60:00", false}, {"24:00:00", false}, {"9:5:07", false}, {"9:05:7", false}};
    for (const auto& entry : cases)
        EXPECT_EQ(ParseEventLine(std::string("Marque 1 \xE0 ") + entry.time).has_value(),
                  entry.read)
            << entry.time;
}

TEST(RecordingFormat, SampleLinesAreRoundedTiesToEvenAndReadBack) {
    const struct {
        double fpsLast10, fpsMoving15;
        const char* text;
        int32_t raw, smoothed;
    } cases[] = {
        {0, 0, "0\t0", 0, 0},
        {42.5, 43.5, "42\t44", 42, 44},  // ties to the even one
        {30.03, 29.97, "30\t30", 30, 30},
        {0.17, 59.49, "0\t59", 0, 59},
        {10000, 9999.5, "10000\t10000", 10000, 10000},  // ten frames in one millisecond
        // Reports fetched together, microseconds apart: the file's range holds.
        {250000.4, 17000, "10000\t10000", 10000, 10000},
    };
    for (const auto& entry : cases) {
        const std::string line = SampleLineText(entry.fpsLast10, entry.fpsMoving15);
        EXPECT_EQ(line, entry.text);
        const auto read = ParseSampleLine(line);
        ASSERT_TRUE(read) << entry.text;
        EXPECT_EQ(read->raw, entry.raw) << entry.text;
        EXPECT_EQ(read->smoothed, entry.smoothed) << entry.text;
    }
    EXPECT_FALSE(ParseSampleLine("10001\t0")) << "beyond what ten frames in a millisecond give";
}

TEST(RecordingFormat, TheHeaderLinesAreKnownAsSuch) {
    ASSERT_EQ(HeaderLines.size(), 2u);
    EXPECT_EQ(HeaderLines[0], "[ Premier nombre = FPS moyen des 10 derniers frames ]");
    EXPECT_EQ(HeaderLines[1], "[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]");
    for (const std::string_view header : HeaderLines) {
        EXPECT_TRUE(IsHeaderLine(header));
        EXPECT_TRUE(IsBracketedNote(header));
        EXPECT_FALSE(ParseEventLine(header));
        EXPECT_FALSE(ParseSampleLine(header));
    }
    EXPECT_FALSE(IsHeaderLine("[ une note ]"));
    EXPECT_TRUE(IsBracketedNote("[ une note ]"));
}

}  // namespace
