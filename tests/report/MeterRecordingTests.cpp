// A recording made the way Kadrel makes one: the meter's own measurement fed a scripted
// evening (a stop and resumption of recording during a pause, a minute with the simulator
// away, marks), its values and events written line by line as the recording file writes
// them. The file writer itself sits on Windows' file functions and is not built here; its
// lines come from the recording format it writes through (header, sample and event lines),
// with CR LF.
#include <gtest/gtest.h>


#include "Comparison.h"
#include "FigureChecks.h"
#include "FrameRateMeter.h"
#include "RecordingBuilder.h"
#include "RecordingFormat.h"
#include "ReportPage.h"
#include "Segments.h"

using namespace report;

namespace {

constexpr int32_t MsPerDay = 86400000;
constexpr int32_t ThirtyFps = 333;  // ms between ten-frame reports: 30.03, written "30"

class ScriptedEvening {
public:
    explicit ScriptedEvening(int32_t startMs) : clockMs_(startMs) {}

    ScriptedEvening& StartRecording(bool newFile) {
        recording_ = true;
        file_.Line("");
        if (newFile) {
            for (const std::string_view header : recording::HeaderLines)
                file_.Line(std::string(header));
            file_.Line("");
        }
        return Event(newFile ? EventKind::RecordingStarted : EventKind::RecordingResumed);
    }
    ScriptedEvening& StopRecording() {
        Event(EventKind::RecordingStopped);
        recording_ = false;
        return *this;
    }
    ScriptedEvening& Event(EventKind kind, int32_t mark = 0) {
        if (recording_)
            file_.Line(recording::EventLineText(kind, mark, double(clockMs_) / MsPerDay));
        return *this;
    }
    // "Afficher durant les pauses" unchecked: the meter stands still during the pause.
    ScriptedEvening& Pause(bool paused) {
        meter_.paused = paused;
        return Event(paused ? EventKind::PauseStarted : EventKind::PauseEnded);
    }
    ScriptedEvening& Reports(int count, int32_t msApart) {
        for (int i = 0; i < count; ++i) {
            clockMs_ += msApart;
            if (meter_.TakeFramesReport(std::int64_t(clockMs_) * 1000, false) && recording_)
                file_.Line(recording::SampleLineText(meter_.fpsLast10, meter_.fpsMoving15));
        }
        return *this;
    }
    ScriptedEvening& Away(int32_t ms) {
        clockMs_ += ms;
        return *this;
    }

    const std::string& Bytes() const { return file_.Bytes(); }

private:
    TFrameRateMeter meter_;
    RecordingFile file_;
    int32_t clockMs_;
    bool recording_ = false;
};

// 30 frames per second all evening.
std::string SteadyEvening() {
    ScriptedEvening evening((14 * 3600 + 7 * 60) * 1000);
    evening
        .StartRecording(true)  // 14:07:00
        .Away(500)
        .Event(EventKind::Connected)  // 14:07:00
        .Reports(1, 0)                // the first report only starts the meter's clock
        .Reports(60, ThirtyFps)       // samples 0 .. 59
        .Pause(true)                  // 14:07:20
        .Reports(15, ThirtyFps)
        .StopRecording()  // 14:07:25, still paused
        .Reports(30, ThirtyFps)
        .Pause(false)  // not written: recording is off
        .Reports(30, ThirtyFps)
        .StartRecording(false)           // 14:07:45: the same minute, the same file
        .Reports(60, ThirtyFps)          // 60 .. 119
        .Event(EventKind::Mark, 1)       // 14:08:05
        .Reports(90, ThirtyFps)          // 120 .. 209
        .Event(EventKind::Disconnected)  // 14:08:35
        .Away(60000)
        .Event(EventKind::Connected)  // 14:09:35
        .Reports(90, ThirtyFps)       // 210 .. 299; 210 spans the minute away
        .Event(EventKind::Mark, 2)    // 14:10:05
        .Reports(90, ThirtyFps)       // 300 .. 389
        .StopRecording();             // 14:10:35
    return evening.Bytes();
}

bool Has(const std::string& page, std::u8string_view part) {
    return page.find(Utf8(part)) != std::string::npos;
}

}  // namespace

TEST(MeterRecording, ASteadyEveningReadsSteady) {
    const LoadedRecording recording = ReadAsRecording(SteadyEvening());
    ASSERT_EQ(recording.samples.size(), 390u);
    EXPECT_EQ(recording.samples[210].raw, 0);  // 10 frames in 60.333 s
    EXPECT_EQ(recording.skippedCount, 0u);

    // The first sample after the first connection is a true ten frames (the meter's first
    // report only started its clock); the first after the reconnection spans the minute
    // between "Déconnecté de FSX" and "Connecté à FSX".
    ASSERT_EQ(recording.absences.size(), 1u);
    EXPECT_EQ(recording.absences[0].sample, 210u);
    EXPECT_DOUBLE_EQ(recording.absences[0].seconds, 60);
    EXPECT_EQ(recording.absences[0].kind, AbsenceKind::Disconnection);

    const FrameStats run = StudyRun(recording).whole;
    EXPECT_EQ(run.samples, 389u);  // none lost to the pause that the resumption ended
    ExpectSteadyAt(run, 30);
    EXPECT_EQ(run.secondsBelow30, 0);

    const std::vector<Stretch> stretches = StudyRun(recording).stretches;
    ASSERT_EQ(stretches.size(), 3u);
    const size_t measured[] = {120, 179, 90};
    for (size_t i = 0; i < stretches.size(); ++i) {
        EXPECT_EQ(stretches[i].stats.samples, measured[i]) << i;
        EXPECT_EQ(stretches[i].pausedSamples, 0u) << i;
        EXPECT_NEAR(stretches[i].stats.meanFps, 30, 1e-9) << i;
    }

    const std::string page = WriteReportPage(recording);
    EXPECT_TRUE(Has(page, u8"<th>Moyenne</th><td>30,0&nbsp;FPS</td>"));
    EXPECT_TRUE(Has(page, u8"<th>Absences (hors calculs)</th><td>simulateur déconnecté : "
                          u8"1&nbsp;fois, 1\u00A0min 00\u00A0s</td>"));
    EXPECT_TRUE(Has(page, u8"L'enregistrement reprend pendant une pause"));
    EXPECT_TRUE(Has(page, u8"<span class=\"ecart\">0\u00A0%</span>"));
    EXPECT_FALSE(Has(page, u8"ecart plus"));
    EXPECT_FALSE(Has(page, u8"ecart moins"));
}

TEST(MeterRecording, AUtf16CopyGivesTheSamePage) {
    const std::string original = WriteReportPage(ReadAsRecording(SteadyEvening()));
    for (const bool bigEndian : {false, true}) {
        std::string copy = WriteReportPage(ReadAsRecording(Utf16Copy(SteadyEvening(), bigEndian)));
        // The one difference: the page says how the file was saved.
        const size_t row = copy.find("<tr><th>Codage</th>");
        ASSERT_NE(row, std::string::npos);
        EXPECT_TRUE(copy.find("UTF-16", row) != std::string::npos);
        copy.erase(row, copy.find("</tr>\n", row) + 6 - row);
        EXPECT_EQ(copy, original);
    }
}
