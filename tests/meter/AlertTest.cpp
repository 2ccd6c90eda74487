// The window's handling of the session's alerts: status texts, the measurement and the
// digits, pauses, the kinds it never asks for, and a fresh start.
#include "FedMain.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

using metertest::FedMain;

class Alerts : public testing::Test {
protected:
    Alerts() { window.DoCreate(); }

    std::string Digits() const { return window.lFPS.Caption(); }

    FedMain window;
};

TEST_F(Alerts, DigitsShow250UntilTheSecondReportThenTheSmoothedRate) {
    EXPECT_EQ(Digits(), "250");
    window.ReportAt(36'000'000);
    EXPECT_EQ(Digits(), "250");
    EXPECT_FALSE(window.graphStarted);

    // Reports 200 ms apart: 50 frames per second from the first value on.
    std::int32_t last = window.ReportEvery(36'000'200, 200, 20);
    EXPECT_EQ(window.meter.fpsLast10, 50);
    EXPECT_EQ(window.meter.fpsMoving15, 50);
    EXPECT_EQ(Digits(), "50");

    // One interval of 100 ms: (14 x 50 + 100) / 15 = 53.33...
    window.ReportAt(last + 100);
    EXPECT_DOUBLE_EQ(window.meter.fpsMoving15, 800 / 15.0);
    EXPECT_EQ(Digits(), "53");
}

TEST_F(Alerts, DigitsRoundHalvesAwayFromZero) {
    window.ReportEvery(36'000'000, 200, 2);
    struct Case {
        double smoothed;
        const char* shown;
    };
    for (const Case& c : {Case{42.5, "43"}, Case{43.5, "44"}, Case{0.4, "0"}, Case{149.5, "150"},
                          Case{1234.4, "1234"}}) {
        window.meter.fpsMoving15 = c.smoothed;
        window.DrawSample();
        EXPECT_EQ(Digits(), c.shown) << c.smoothed;
    }
}

TEST_F(Alerts, AnUnshownPauseStandsStillAndLeavesNoLowValue) {
    window.cbPause.SetChecked(false);
    std::int32_t now = window.ReportEvery(36'000'000, 200, 10);
    window.SimAlert(vsca_Pause, true);
    EXPECT_TRUE(window.meter.paused);
    const int left = window.img.Left();
    // Five minutes of reports while paused: the chart and the digits stand still.
    window.lFPS.SetCaption("--");
    for (int i = 0; i < 5 * 60 * 5; ++i)
        window.ReportAt(now += 200);
    EXPECT_EQ(window.img.Left(), left);
    EXPECT_EQ(Digits(), "--");
    window.SimAlert(vsca_Pause, false);
    EXPECT_FALSE(window.meter.paused);
    EXPECT_EQ(window.img.Left(), left);  // its end draws no line either

    window.ReportAt(now + 200);
    EXPECT_EQ(window.meter.fpsLast10, 50);
    EXPECT_EQ(window.meter.fpsMoving15, 50);
    EXPECT_EQ(Digits(), "50");
}

TEST_F(Alerts, AMinuteAwayWeighsOnTheAverage) {
    std::int32_t now = window.ReportEvery(36'000'000, 200, 20);
    window.SimAlert(vsca_Closed, {});
    window.SimAlert(vsca_Opened, "FSX");
    window.ReportAt(now += 60'000);
    EXPECT_NEAR(window.meter.fpsLast10, 0.17, 0.005);
    EXPECT_DOUBLE_EQ(window.meter.fpsMoving15, (14 * 50 + 10000.0 / 60'000) / 15);
    EXPECT_EQ(Digits(), "47");
}

TEST_F(Alerts, StatusTextsFollowTheConnection) {
    EXPECT_EQ(window.sb.PanelText(1), " Déconnecté");
    window.SimAlert(vsca_Opened, "FSX v10.0.61637.0, SimConnect v10.0.61259.0");
    EXPECT_EQ(window.sb.PanelText(1), " Connecté à FSX");
    // A message as it comes, without a leading blank.
    window.SimAlert(vsca_Message, "SIMCONNECT_EXCEPTION_ERROR(1) dwSendID=4 dwIndex=0");
    EXPECT_EQ(window.sb.PanelText(1), "SIMCONNECT_EXCEPTION_ERROR(1) dwSendID=4 dwIndex=0");
    window.SimAlert(vsca_Closed, {});
    EXPECT_EQ(window.sb.PanelText(1), " Déconnecté");
    // A pause changes no status text, and a disconnection leaves the pause state alone.
    window.SimAlert(vsca_Pause, true);
    window.SimAlert(vsca_Closed, {});
    EXPECT_TRUE(window.meter.paused);
    EXPECT_EQ(window.sb.PanelText(1), " Déconnecté");
}

TEST_F(Alerts, KindsTheWindowNeverAsksForAreShownInAnInformationBox) {
    metertest::BoxWatcher boxes;
    window.ReportEvery(36'000'000, 200, 2);
    const int left = window.img.Left();
    window.SimAlert(vsca_Position, {});
    window.SimAlert(vsca_DataSetReady, TvscVariant::Array{std::uint32_t(97)});
    window.SimAlert(vsca_Event, TvscVariant::Array{std::uint32_t(20), std::uint32_t(2)});
    ASSERT_EQ(boxes.Seen().size(), 3u);
    const char* names[] = {"vsca_Position", "vsca_DataSetReady", "vsca_Event"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.Seen()[i].caption, "Essais Kadrel");  // the application's title
        EXPECT_EQ(boxes.Seen()[i].texts, std::vector<std::string>{names[i]});
    }
    // Nothing else changes.
    EXPECT_EQ(window.img.Left(), left);
    EXPECT_EQ(window.sb.PanelText(1), " Déconnecté");
    EXPECT_EQ(Digits(), "50");
}

TEST_F(Alerts, ASecondCreationStartsTheMeterAfresh) {
    std::int32_t now = window.ReportEvery(36'000'000, 100, 20);
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    window.SimAlert(vsca_Pause, true);
    ASSERT_TRUE(window.graphStarted);
    ASSERT_EQ(window.markCount, 1);

    window.FormCreate();
    EXPECT_FALSE(window.graphStarted);
    EXPECT_EQ(window.meter.fpsLast10, 0);
    EXPECT_EQ(window.meter.history[0], 0);
    EXPECT_EQ(window.meter.lastStampUs, -1);
    EXPECT_FALSE(window.meter.paused);
    EXPECT_EQ(window.markCount, 0);
    EXPECT_EQ(window.img.Left(), -window.p.ClientWidth());

    // The next report only sets the stamp; the one after starts a new average.
    window.ReportAt(now += 1000);
    EXPECT_FALSE(window.graphStarted);
    window.ReportAt(now + 200);
    EXPECT_EQ(window.meter.fpsMoving15, 50);
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.markCount, 1);
}

}  // namespace
