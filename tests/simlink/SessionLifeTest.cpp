// SessionLifeTest.cpp: the session's creation (its controls, its starting state, and what a
// failed creation leaves behind), its end, its language and its names of things.
#include "SessionTesting.h"
#include "SimConnectUnreachable.h"
#include "win/ScopedHandle.h"

#include <tlhelp32.h>

#include <cstring>
#include <vector>

#include <stdexcept>

namespace {

using simtest::SessionTest;

std::string SystemLanguageName() {
    // Zeroed so that the name is an empty string if Windows gives none.
    char name[100] = {};
    VerLanguageNameA(GetSystemDefaultLangID(), name, sizeof name);
    return name;
}

TEST_F(SessionTest, CreationPlacesItsTwoControlsAgainstTheFormsRightEdge) {
    const struct {
        bool showBox;
        bool showLog;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    form.SetClientSize(700, 300);
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ShowBox " << entry.showBox << ", ShowLog " << entry.showLog);
        const std::size_t controlsBefore = form.Children().size();
        Create(vscAutoOpen, entry.showBox, entry.showLog);
        ASSERT_TRUE(session);
        EXPECT_EQ(form.Children().size(), controlsBefore + 2);

        ui::ListBox& log = session->LogList();
        EXPECT_EQ(log.Parent(), &form);
        EXPECT_EQ(log.GetBounds(), (ui::Bounds{300, 24, 400, 200}));
        EXPECT_EQ(log.GetAnchors(),
                  ui::Anchors(ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right));
        EXPECT_EQ(log.GetColor(), ui::clSkyBlue);
        EXPECT_EQ(log.Visible(), entry.showLog);

        TvscObj& box = session->MsgBox();
        EXPECT_EQ(box.Parent(), &form);
        EXPECT_EQ(box.VSC, session.get());
        EXPECT_EQ(box.GetBounds(), (ui::Bounds{684, 0, 16, 16}));
        EXPECT_EQ(box.GetAnchors(), ui::Anchors(ui::Anchors::Top | ui::Anchors::Right));
        EXPECT_EQ(box.Visible(), entry.showBox);
        EXPECT_EQ(box.Checked(), entry.showLog);

        // A log shown from the start begins with its first lines.
        EXPECT_EQ(LogTexts(), entry.showLog ? FirstLogTexts() : std::vector<std::string>{});
        EndSession();
        EXPECT_EQ(form.Children().size(), controlsBefore);
    }
}

TEST_F(SessionTest, CreationStartsIdleAndAsksNothingOfTheLibrary) {
    for (bool autoOpen : {vscAutoOpen, vscStayClosed}) {
        SCOPED_TRACE(autoOpen ? "AutoOpen" : "no AutoOpen");
        Create(autoOpen, vscBoxHidden, vscLogShown);
        ASSERT_TRUE(session);
        EXPECT_FALSE(session->Connected());
        EXPECT_TRUE(session->Paused());
        EXPECT_FALSE(session->SimRunning());
        EXPECT_EQ(session->Handle(), nullptr);
        EXPECT_EQ(session->Events(), TSimConnectEvents{});
        EXPECT_EQ(session->FramesInterval(), 0);
        EXPECT_EQ(session->SaveCount(), 0);
        EXPECT_EQ(session->OpenPending(), autoOpen);
        EXPECT_FALSE(session->InCockpit());
        EXPECT_FALSE(session->FPositionOn);
        EXPECT_EQ(session->FPosition, nullptr);
        EXPECT_EQ(session->FSaveEvery, 0);
        EXPECT_FALSE(session->FSaveOn);
        EXPECT_EQ(session->FViewKey, 0);
        EXPECT_EQ(session->FCockpitKey, 0);
        EXPECT_TRUE(sim.Calls().empty());
        EXPECT_TRUE(seen.empty());
        EndSession();
    }
}

TEST_F(SessionTest, WithoutAutoOpenTheSessionNeverTriesToConnect) {
    Create(vscStayClosed);
    session->Tick();
    session->Tick();
    EXPECT_TRUE(sim.Calls().empty());
    EXPECT_EQ(session->Handle(), nullptr);
}

TEST_F(SessionTest, TheTimerConnectsBySelfWithinASecondOrSo) {
    Create();
    ASSERT_TRUE(uitest::PumpUntil([&] { return sim.Count("Open") == 1; }, 30000));
    // No window: the link thread waits on the event SimConnect sets.
    EXPECT_EQ(sim.Calls(), (std::vector<std::string>{"Open(\"\", 0, event, 0)"}));
    EXPECT_EQ(sim.Window(), nullptr);
    EXPECT_NE(sim.Event(), nullptr);
    EXPECT_EQ(session->Handle(), FakeScriptHandle);
    EXPECT_FALSE(session->OpenPending());
    EXPECT_FALSE(session->Connected());  // until the OPEN record comes

    Deliver(records::StandardOpen());
    EXPECT_TRUE(session->Connected());
}

TEST_F(SessionTest, EndingClosesTheConnectionUnloadsTheLibraryAndRemovesTheControls) {
    const std::size_t controlsBefore = form.Children().size();
    Connect();
    // Connecting has already raised an alert, so the check is that the count stays the same, not
    // that it is zero.
    const std::size_t alertsBefore = seen.size();
    session.reset();

    // Close has to be the last call: the handle is no longer valid after it, and the library is
    // unloaded next.
    EXPECT_EQ(sim.Calls().back(), "Close(h)");
    EXPECT_EQ(sim.Count("Close"), 1);
    EXPECT_EQ(SimConnectModule, nullptr);
    // The function pointers are cleared along with the module; one left behind would point into
    // unloaded code.
    EXPECT_EQ(SimConnect_Open, nullptr);
    EXPECT_EQ(form.Children().size(), controlsBefore);
    EXPECT_EQ(seen.size(), alertsBefore);  // no alert on the way out
}

// Ending while the link thread hands over a burst of records: it closes the connection and
// ends, and nothing of the burst reaches the client afterwards, not even from a message
// the session had posted to its window before it went.
TEST_F(SessionTest, EndingDuringABurstStopsTheLinkAndDeliversNothingMore) {
    Connect();
    for (int i = 0; i < 2000; ++i)
        sim.Queue(records::Data(94, {0}));
    Sleep(5);  // the link thread is at it
    const std::size_t alertsBefore = seen.size();
    const DWORD start = GetTickCount();
    session.reset();
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(sim.Count("Close"), 1);
    EXPECT_EQ(SimConnectModule, nullptr);
    uitest::PumpPending();
    EXPECT_EQ(seen.size(), alertsBefore);
}

// A client closed from a message loop inside its callback (Windows ending the session
// while a box is up) destroys the session under its own delivery: the rest of the round is
// dropped and nothing of the destroyed session is touched.
TEST_F(SessionTest, ASessionDestroyedFromInsideItsCallbackDeliversNothingMore) {
    Connect();
    seen.clear();
    int roundsEnded = 0;
    session->AfterAlerts = [&] { ++roundsEnded; };
    whileAlerted = [&](TvscAlert alert, const TvscVariant&) {
        if (alert == vsca_Frames) session.reset();
    };
    for (int i = 0; i < 5; ++i)
        sim.Queue(records::Data(94, {0}));
    ASSERT_TRUE(uitest::PumpUntil([&] { return !session; }, 10000));
    uitest::PumpPending();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(roundsEnded, 1);
    EXPECT_EQ(SimConnectModule, nullptr);
}

// Twenty sessions made, connected and ended: each leaves no thread, no handle behind.
TEST_F(SessionTest, SessionsComeAndGoWithoutLeavingThreadsOrHandles) {
    const auto threadsOfThisProcess = [] {
        int threads = 0;
        const ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        THREADENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Thread32First(snapshot.Get(), &entry); more;
             more = Thread32Next(snapshot.Get(), &entry))
            threads += entry.th32OwnerProcessID == GetCurrentProcessId();
        return threads;
    };
    // The system's list of every open handle (GetProcessHandleCount is not kept by Wine).
    const auto handlesOfThisProcess = [] {
        struct Entry {
            ULONG ownerProcess;
            BYTE objectType, flags;
            USHORT value;
            void* object;
            ULONG access;
        };
        using Query = LONG(WINAPI*)(int informationClass, void* buffer, ULONG size, ULONG* needed);
        const auto query = reinterpret_cast<Query>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
        constexpr int systemHandleInformation = 16;
        std::vector<unsigned char> buffer(1 << 20);
        ULONG needed = 0;
        while (query(systemHandleInformation, buffer.data(), ULONG(buffer.size()), &needed) < 0) {
            if (buffer.size() >= (64u << 20)) return DWORD(-1);
            buffer.resize(buffer.size() * 2);
        }
        ULONG count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + sizeof(void*));
        DWORD mine = 0;
        for (ULONG i = 0; i < count; ++i)
            mine += entries[i].ownerProcess == GetCurrentProcessId();
        return mine;
    };
    // One round first, so that whatever the system sets up once is there before counting.
    Connect();
    EndSession();
    const int threads = threadsOfThisProcess();
    const DWORD handles = handlesOfThisProcess();
    for (int round = 0; round < 20; ++round) {
        Connect();
        ASSERT_EQ(threadsOfThisProcess(), threads + 1) << "the link thread";
        for (int i = 0; i < 20; ++i)
            sim.Queue(records::Data(94, {0}));
        EndSession();
    }
    EXPECT_EQ(threadsOfThisProcess(), threads);
    EXPECT_LE(handlesOfThisProcess(), handles + 2)  // the system's own may come and go
        << "before: " << handles;
}

// No tick has run, so there is no handle to close, yet the library loaded at creation must still
// be released.
TEST_F(SessionTest, EndingWithoutAConnectionClosesNothing) {
    Create();
    session.reset();
    EXPECT_EQ(sim.Count("Close"), 0);
    EXPECT_EQ(SimConnectModule, nullptr);
}

// Creation failures need the library truly unloaded afterwards: no test reference holds it.
class FailedCreation : public testing::Test {
public:
    // A valid callback that does nothing. It is public because the tests derive from this class,
    // and C++ does not let them form &FailedCreation::Ignore from a protected member.
    void Ignore(TvscAlert, const TvscVariant&) {}

protected:
    // Unloads whatever a test has left loaded, so the next one does not start with it.
    void TearDown() override { UnloadSimConnect(); }

    // Creates a session and returns the error's text ("" when it was created).
    std::string CreationError(TvscAlertProc callback) {
        try {
            TVornSimConnect session(&form, callback, vscAutoOpen, vscBoxShown, vscLogShown);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    ui::Form form;
};

TEST_F(FailedCreation, WithoutTheLibraryItRaisesInTheSystemsLanguageAndLeavesNothing) {
    // A machine without SimConnect: the stand-in installed for the tests is put aside.
    standin::SimConnectUnreachable noSimConnect;
    ASSERT_TRUE(noSimConnect.Unreachable());
    UnloadSimConnect();

    const struct {
        bool french;
        const char* text;
    } languages[] = {
        {true,
         "(TVornSimConnect.Create) SimConnect.dll pas trouvée. Elle est normalement installée "
         "par FSX."},
        {false, "(TVornSimConnect.Create) SimConnect.dll not found."},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.french ? "French" : "English");
        simtest::SessionLanguage chosen(language.french);
        const std::size_t controlsBefore = form.Children().size();
        // The callback is valid here, so the missing library is the one reason for the error.
        EXPECT_EQ(CreationError(TvscAlertProc::Of<&FailedCreation::Ignore>(this)), language.text);
        EXPECT_EQ(form.Children().size(), controlsBefore);
        EXPECT_EQ(SimConnectModule, nullptr);
    }
}

TEST_F(FailedCreation, AnEmptyCallbackRaisesAndUnloadsTheLibraryItHadLoaded) {
    const std::string library = simtest::LibraryPath(FAKE_SCRIPT_DLL);
    // Loading the library first, by its full path, makes sure the creation below gets past that
    // step and fails on the callback instead.
    ASSERT_TRUE(LoadSimConnect(library.c_str()));
    const std::size_t controlsBefore = form.Children().size();

    // A default-constructed callback is the empty one.
    EXPECT_EQ(CreationError(TvscAlertProc()),
              "(TVornSimConnect.Create) Invalid CallBack procedure parameter.");
    EXPECT_EQ(form.Children().size(), controlsBefore);
    EXPECT_EQ(SimConnectModule, nullptr);
    // Stronger than the null pointer above: Windows keeps a module while a reference to it
    // remains, so a null handle shows that the last one was released.
    EXPECT_EQ(GetModuleHandleA(FAKE_SCRIPT_DLL), nullptr);
}

// The name is cut at its bracket and trimmed, then its first two letters are compared with "fr" in
// either case. "  français (Canada)  " becomes "français" and matches; "f" is too short;
// "(Français)" has nothing before its bracket; in "Anglais (fr)" the part that would match is cut
// away.
TEST(SessionLanguage, FrenchIsToldFromTheLanguageNameWithoutItsCountry) {
    const struct {
        const char* name;
        bool french;
    } cases[] = {
        {"Français (Suisse)", true},
        {"Français (France)", true},
        {"Français", true},
        {"  français (Canada)  ", true},
        {"FRANÇAIS", true},
        {"Frison (Pays-Bas)", true},  // the rule is on the text, not the language
        {"fr", true},
        {"English (United States)", false},
        {"Deutsch (Schweiz)", false},
        {"f", false},
        {"", false},
        {"Français)", false},  // a ")" without "(": nothing is left
        {"(Français)", false},
        {"Anglais (fr)", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(IsFrenchLanguageName(entry.name), entry.french) << '"' << entry.name << '"';

    // The program's own flag must agree with the rule applied to this machine's language, whatever
    // that is; the name is printed on failure.
    EXPECT_EQ(IsFrench, IsFrenchLanguageName(SystemLanguageName())) << SystemLanguageName();
}

TEST(SessionNames, EventsHaveTheirMemberAndSystemNames) {
    // The place in this list is the event's number, so the order counts as much as the spelling.
    const char* const systemNames[] = {
        "1sec",
        "4sec",
        "6Hz",
        "AircraftLoaded",
        "Crashed",
        "CrashReset",
        "FlightLoaded",
        "FlightSaved",
        "FlightPlanActivated",
        "FlightPlanDeactivated",
        "Frame",
        "Pause",
        "Paused",
        "PauseFrame",
        "PositionChanged",
        "Sim",
        "SimStart",
        "SimStop",
        "Sound",
        "Unpaused",
        "View",
        "WeatherModeChanged",
        "ObjectAdded",
        "ObjectRemoved",
        "Mission",
        "MissionCompleted",
        "CustomMissionActionExecuted",
    };
    // An assertion that stops the test, since a difference in length would make the comparisons
    // below meaningless.
    ASSERT_EQ(std::size(systemNames), std::size_t(SimConnectEventCount));
    for (std::uint32_t n = 0; n < std::size(systemNames); ++n) {
        EXPECT_STREQ(SimConnectSystemEventName(n), systemNames[n]);
        // The std::string on one side makes this a comparison of text, not of pointers.
        EXPECT_EQ(SimConnectEventMemberName(n), std::string("sce_") + systemNames[n]);
    }
    // The loop goes by number alone; these lines tie three of the constants to their places in the
    // list.
    EXPECT_EQ(sce_Pause, 11);
    EXPECT_EQ(sce_Sim, 15);
    EXPECT_EQ(sce_View, 20);
    // The names run from 0 to 26, so 27 is the first number past the end.
    EXPECT_STREQ(SimConnectEventMemberName(27), "sce_Unknown");
    EXPECT_STREQ(SimConnectSystemEventName(1000), "Unknown");
}

TEST(SessionNames, AlertsHaveTheirMemberNames) {
    const char* const names[] = {"vsca_Message",      "vsca_Opened", "vsca_Closed",
                                 "vsca_Pause",        "vsca_Sim",    "vsca_Position",
                                 "vsca_DataSetReady", "vsca_Event",  "vsca_Frames"};
    for (int n = 0; n < 9; ++n)
        EXPECT_STREQ(TvscAlertName(TvscAlert(n)), names[n]);
    // vsca_Frames is 8, so 9 is the first value without a name.
    EXPECT_STREQ(TvscAlertName(TvscAlert(9)), "vsca_Unknown");
}

TEST(SessionEvents, ASetHoldsItsMembersAsBits) {
    TSimConnectEvents events{sce_Pause, sce_Sim};
    // Each member sets the bit of its own number: 11 gives 2048 and 15 gives 32768, together
    // 34816.
    EXPECT_EQ(events.Mask(), (1u << 11) | (1u << 15));
    EXPECT_TRUE(events.Contains(sce_Pause));
    EXPECT_FALSE(events.Contains(sce_View));
    // Event numbers come from received records and can be anything. Shifting a 32-bit value by 32
    // or more has no defined result in C++, so such numbers must simply count as absent.
    EXPECT_FALSE(events.Contains(32));
    EXPECT_FALSE(events.Contains(0xFFFFFFFF));
}

}  // namespace
