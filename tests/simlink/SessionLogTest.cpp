// SessionLogTest.cpp: the session's log (time-stamped, at most 101 lines, kept only while
// shown, shown and hidden by the check box) and the automatic flight save on the timer.
#include "SessionTesting.h"

namespace {

using simtest::SessionTest;

TEST_F(SessionTest, TheLogKeepsItsLast101LinesAndShowsTheNewest) {
    Create(vscAutoOpen, vscBoxHidden, vscLogShown);
    for (int i = 0; i < 150; ++i)
        session->Log("ligne " + std::to_string(i));

    const std::vector<std::string> texts = LogTexts();
    ASSERT_EQ(texts.size(), 101u);
    EXPECT_EQ(texts.front(), "ligne 49");
    EXPECT_EQ(texts.back(), "ligne 149");
    EXPECT_EQ(session->LogList().SelectedIndex(), 100);
    EXPECT_GT(session->LogList().TopIndex(), 0) << "the list did not scroll to the newest line";
}

TEST_F(SessionTest, AHiddenLogKeepsNothingAndAsksForNoPacketId) {
    Connect(/*showLog=*/false);
    const std::size_t calls = sim.Calls().size();
    session->Log("ligne");
    session->LogWithID("ligne");
    session->RequestFrames(10);
    EXPECT_EQ(session->LogList().Count(), 0);
    EXPECT_EQ(sim.Count("GetLastSentPacketID"), 0);
    EXPECT_EQ(sim.Calls().size(), calls + 1);  // the request only

    // Showing it later starts it afresh.
    session->MsgBox().SetChecked(true);
    EXPECT_TRUE(session->LogList().Visible());
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"VornSimConnect log started"}));
}

TEST_F(SessionTest, TheCheckBoxShowsAndHidesTheLogAndHidingClearsIt) {
    Create(vscAutoOpen, vscBoxShown, vscLogHidden);
    TvscObj& box = session->MsgBox();
    box.SetChecked(true);
    session->Log("ligne");
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"VornSimConnect log started", "ligne"}));

    // A user's click on the box.
    SendMessageA(box.Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(box.Checked());
    EXPECT_FALSE(session->LogList().Visible());
    EXPECT_EQ(session->LogList().Count(), 0);

    SendMessageA(box.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(session->LogList().Visible());
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"VornSimConnect log started"}));
}

TEST_F(SessionTest, LinesWithIdCarryTheLastPacketsId) {
    Connect(/*showLog=*/true);
    const std::size_t packets = sim.Sent().size();
    session->LogWithID("essai");
    EXPECT_EQ(LogTexts().back(), "essai : ID=" + std::to_string(packets));
    EXPECT_EQ(sim.Calls().back(), "GetLastSentPacketID(h)");
}

// The flight save: a running, unpaused simulation, and the session's own tick run by hand
// (the link thread's own ticks are held, so it adds none of its own).
class FlightSave : public SessionTest {
protected:
    void SetUp() override {
        Connect(/*showLog=*/true);
        session->HoldOwnTicks();
        DeliverNow(records::Event(sce_Pause, 0));
        DeliverNow(records::Event(sce_Sim, 1));
        ASSERT_FALSE(session->Paused());
        ASSERT_TRUE(session->SimRunning());
        session->FFlightName = "Vol auto";
    }

    int Saves() const { return sim.Count("FlightSave"); }

    // Runs count ticks; returns the (1-based) ticks after which a save had been made.
    std::vector<int> TicksThatSaved(int count) {
        std::vector<int> saving;
        for (int tick = 1; tick <= count; ++tick) {
            const int before = Saves();
            session->Tick();
            if (Saves() > before) saving.push_back(tick);
        }
        return saving;
    }
};

TEST_F(FlightSave, EveryThirdCountedTickAfterTheFirstThree) {
    session->FSaveEvery = 3;
    session->FSaveOn = true;
    EXPECT_EQ(TicksThatSaved(10), (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(session->SaveCount(), 1);
    EXPECT_EQ(LogTexts().back(), "SaveFlight : ID=" + std::to_string(sim.Sent().size()));
}

// The flight's description in the session's language: the program's title, the date and
// the time.
TEST_F(FlightSave, TheFlightIsDescribedInTheSessionsLanguage) {
    session->FSaveEvery = 3;
    session->FSaveOn = true;
    char date[100] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, sizeof date);
    const struct {
        bool french;
        const char* introduction;
        const char* beforeTime;
    } languages[] = {
        {true, "FlightSave(h, Vol auto, Vol enregistré automatiquement par Essais simlink le ",
         " à "},
        {false, "FlightSave(h, Vol auto, Flight recorded by Essais simlink on ", " at "},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.french ? "French" : "English");
        simtest::SessionLanguage chosen(language.french);
        ASSERT_EQ(TicksThatSaved(4).size(), 1u);
        const std::string save = sim.Calls().at(sim.Calls().size() - 2);
        EXPECT_TRUE(save.starts_with(std::string(language.introduction) + date +
                                     language.beforeTime))
            << save;
        EXPECT_TRUE(save.ends_with(", 0)")) << save;
    }
}

TEST_F(FlightSave, TicksThatDoNotQualifyAreNotCounted) {
    session->FSaveEvery = 3;
    session->FSaveOn = true;
    EXPECT_EQ(TicksThatSaved(2), (std::vector<int>{}));

    // Paused, stopped or switched off: the count stays where it was.
    DeliverNow(records::Event(sce_Pause, 1));
    session->Tick();
    DeliverNow(records::Event(sce_Pause, 0));
    DeliverNow(records::Event(sce_Sim, 0));
    session->Tick();
    DeliverNow(records::Event(sce_Sim, 1));
    session->FSaveOn = false;
    session->Tick();
    session->FSaveOn = true;
    EXPECT_EQ(session->SaveCount(), 2);
    EXPECT_EQ(Saves(), 0);

    // The delayed saves then come on counted ticks 4 and 7.
    EXPECT_EQ(TicksThatSaved(5), (std::vector<int>{2, 5}));
}

TEST_F(FlightSave, NothingIsCountedWithoutAConnection) {
    session->FSaveEvery = 1;
    session->FSaveOn = true;
    DeliverNow(records::Quit());
    EXPECT_EQ(session->Handle(), nullptr);
    sim.SetOpenAnswer(E_FAIL);  // the tick's attempt to reconnect fails
    EXPECT_EQ(TicksThatSaved(3), (std::vector<int>{}));
    EXPECT_EQ(session->SaveCount(), 0);
}

TEST_F(FlightSave, APeriodOfZeroSavesAtOnceThenEvery256CountedTicks) {
    session->FSaveEvery = 0;
    session->FSaveOn = true;
    EXPECT_EQ(TicksThatSaved(600), (std::vector<int>{1, 257, 513}));
}

}  // namespace
