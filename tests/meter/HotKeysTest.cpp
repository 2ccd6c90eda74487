// Kadrel.exe's global hot keys, pressed as a keyboard presses them: through SendInput, the
// system's hardware input path, where hot keys are matched, while a window of this test
// (standing for the simulator's) has the focus. The mark's key writes numbered marks in the
// recording as the button does, the recording's key starts and stops it as the check box
// does, a combination another program holds is told and left to it, and a second copy of
// Kadrel takes none before it hands over to the running one. In-process, the window holds
// both from its creation to its closing and heeds them only while it is enabled.
#include "Form.h"
#include "KadrelProgram.h"
#include "KadrelRun.h"
#include "MainWindow.h"
#include "RecordingReader.h"
#include "RecordingWalks.h"
#include "SimConnectUnreachable.h"
#include "StandInSimulator.h"
#include "TestWindows.h"
#include "win/SingleInstance.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using metertest::KadrelSettingsAside;
using metertest::StartedProgram;
using metertest::TempFolder;

constexpr char recordCaption[] = "Enregistrer sur le bureau";
constexpr char markCaption[] = "Marque";
constexpr DWORD generousMs = rig::KadrelRun::generousMs;
constexpr UINT ctrlShift = MOD_CONTROL | MOD_SHIFT;

standin::SimulatorOptions Steady60() {
    standin::SimulatorOptions options;
    options.scenario = "fps 60\nawait-client\nsim start\npause off\nwait 3600\n";
    options.truth = false;
    return options;
}

// Waits until done() holds, handling this thread's messages meanwhile: the focused window's
// thread takes the keys from its queue, as the simulator's would (Wine matches hot keys
// there). Gives done().
template <typename Done>
bool Eventually(Done done) {
    return uitest::PumpUntil(done, generousMs);
}

// Presses the keys in order and lets them go in the reverse order, as fingers do; the last
// key's press repeated as many times more, as the keyboard repeats a key held down.
void PressKeys(const std::vector<WORD>& keys, int repeats = 0) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD key : keys)
        add(key, 0);
    for (int i = 0; i < repeats; ++i)
        add(keys.back(), 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        add(*key, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressMarkKey() { PressKeys({VK_CONTROL, VK_SHIFT, VK_F9}); }
void PressRecordKey(int repeats = 0) { PressKeys({VK_CONTROL, VK_SHIFT, VK_F10}, repeats); }

// A window of the test's own in front, with the focus, as the simulator's would be.
class FocusedWindow {
public:
    FocusedWindow() {
        form_.SetCaption("Le simulateur");
        form_.SetBounds(300, 300, 300, 200);
        form_.Show();
        SetForegroundWindow(form_.Handle());
    }
    bool HasTheFocus() {
        return uitest::PumpUntil([&] { return GetForegroundWindow() == form_.Handle(); });
    }

private:
    ui::Form form_;
};

// A combination held by this process, as another program would hold it; WM_HOTKEY comes to
// this thread's queue.
class HeldHotKey {
public:
    explicit HeldHotKey(UINT key) : id_(0x100 + key), held_(RegisterHotKey(nullptr, id_, ctrlShift, key)) {}
    ~HeldHotKey() {
        if (held_) UnregisterHotKey(nullptr, id_);
    }
    HeldHotKey(const HeldHotKey&) = delete;
    HeldHotKey& operator=(const HeldHotKey&) = delete;
    bool Held() const { return held_; }
    // Waits for the key's WM_HOTKEY (taken from the queue before any loop dispatches it);
    // true when it came.
    bool Pressed() const {
        MSG message;
        return rig::WaitUntil(
            [&] {
                return PeekMessageA(&message, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) &&
                       message.wParam == WPARAM(id_);
            },
            generousMs);
    }

private:
    int id_;
    bool held_;
};

// The one recording in the folder, as it stands now (Kadrel may still be writing it).
std::string RecordingNow(const TempFolder& desktop) {
    const std::vector<std::string> files = desktop.Files("Kadrel_*.txt");
    return files.size() == 1 ? desktop.Contents(files[0]) : std::string();
}

// Waits until the recording holds the text (its buffer reaches the disk every few samples).
bool RecordingShows(const TempFolder& desktop, const std::string& text) {
    return Eventually([&] { return RecordingNow(desktop).find(text) != std::string::npos; });
}

// The numbers of the marks of the folder's one recording, which must be whole.
std::vector<int> MarksRecorded(const TempFolder& desktop) {
    const std::vector<std::string> files = desktop.Files("Kadrel_*.txt");
    if (files.size() != 1) {
        ADD_FAILURE() << files.size() << " recordings";
        return {};
    }
    const report::ReadResult read = report::ReadRecording(desktop.Contents(files[0]), files[0]);
    if (!read.recording) {
        ADD_FAILURE() << read.problem;
        return {};
    }
    const LoadedRecording recording = Load(*read.recording);
    EXPECT_EQ(recording.skippedCount, 0u);
    std::vector<int> marks;
    for (const report::Event& event : recording.events) {
        if (event.kind == report::EventKind::Mark) marks.push_back(event.mark);
    }
    EXPECT_FALSE(recording.events.empty());
    if (!recording.events.empty()) {
        EXPECT_EQ(recording.events.back().kind, report::EventKind::RecordingStopped);
    }
    return marks;
}

// Kadrel recording against a simulator at 60 frames per second, into a folder of the test's.
struct RecordingKadrel {
    RecordingKadrel() {
        simulatorStarted = simulator.Start(Steady60());
        if (!kadrel.WaitForWindow() || !kadrel.WaitForPanel(1, " Connecté à FSX")) return;
        kadrel.Click(recordCaption);
        // A mark needs samples on the chart: the header and a few of them on the disk first.
        ready = Eventually([&] { return kadrel.Checked(recordCaption); }) &&
                Eventually([&] { return RecordingNow(desktop).size() > 400; });
    }

    KadrelSettingsAside onANewMachine;
    TempFolder desktop{"kadrel-desktop"};
    DesktopOverride recordingsThere{desktop.Path()};
    standin::SimulatorProcess simulator;
    bool simulatorStarted = false;
    rig::KadrelRun kadrel{KadrelProgramPath};
    bool ready = false;
};

TEST(KadrelHotKeys, TheMarkKeyMarksTheRecordingWhileAnotherWindowHasTheFocus) {
    RecordingKadrel run;
    ASSERT_TRUE(run.simulatorStarted);
    ASSERT_TRUE(run.ready) << run.kadrel.PanelText(1);
    FocusedWindow simulatorWindow;
    ASSERT_TRUE(simulatorWindow.HasTheFocus());

    PressMarkKey();
    EXPECT_TRUE(RecordingShows(run.desktop, "Marque 1 à "));
    PressMarkKey();
    EXPECT_TRUE(RecordingShows(run.desktop, "Marque 2 à "));
    // The keys took nothing from the focused window.
    EXPECT_TRUE(simulatorWindow.HasTheFocus());
    // The key and the button share the numbers.
    run.kadrel.Click(markCaption);
    EXPECT_TRUE(RecordingShows(run.desktop, "Marque 3 à "));

    EXPECT_EQ(run.kadrel.Close(), 0u);
    EXPECT_TRUE(run.simulator.Stop());
    EXPECT_EQ(MarksRecorded(run.desktop), (std::vector<int>{1, 2, 3}));
}

TEST(KadrelHotKeys, TheRecordingKeyStartsAndStopsRecordingWhileAnotherWindowHasTheFocus) {
    KadrelSettingsAside onANewMachine;
    TempFolder desktop("kadrel-desktop");
    DesktopOverride recordingsThere(desktop.Path());
    rig::KadrelRun kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.WaitForWindow());
    // Its creation done, the hot keys registered.
    ASSERT_TRUE(kadrel.WaitForPanel(0, " SimConnect trouvé")) << kadrel.PanelText(0);
    FocusedWindow simulatorWindow;
    ASSERT_TRUE(simulatorWindow.HasTheFocus());

    PressRecordKey();
    EXPECT_TRUE(Eventually([&] { return kadrel.Checked(recordCaption); }));
    EXPECT_EQ(desktop.Files("Kadrel_*.txt").size(), 1u);
    PressRecordKey();
    EXPECT_TRUE(Eventually([&] { return !kadrel.Checked(recordCaption); }));
    EXPECT_TRUE(RecordingShows(desktop, "Arrêt de l'enregistrement à "));
    EXPECT_TRUE(simulatorWindow.HasTheFocus());

    EXPECT_EQ(kadrel.Close(), 0u);
    EXPECT_EQ(MarksRecorded(desktop), std::vector<int>{});
    const std::string bytes = RecordingNow(desktop);
    EXPECT_EQ(bytes.find("Début de l'enregistrement à "), bytes.rfind("Début de l'enregistrement à "));
}

TEST(KadrelHotKeys, ACombinationAnotherProgramHoldsIsToldOnceAndItsButtonStillWorks) {
    HeldHotKey otherProgramsMark(VK_F9);
    ASSERT_TRUE(otherProgramsMark.Held());
    KadrelSettingsAside onANewMachine;
    TempFolder desktop("kadrel-desktop");
    DesktopOverride recordingsThere(desktop.Path());
    rig::KadrelRun kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.WaitForWindow());
    // Until the simulator answers.
    EXPECT_TRUE(kadrel.WaitForPanel(1, " Raccourci Ctrl+Maj+F9 déjà pris")) << kadrel.PanelText(1);

    // The other combination is Kadrel's.
    PressRecordKey();
    EXPECT_TRUE(Eventually([&] { return kadrel.Checked(recordCaption); }));

    standin::SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start(Steady60()));
    ASSERT_TRUE(kadrel.WaitForPanel(1, " Connecté à FSX")) << kadrel.PanelText(1);
    ASSERT_TRUE(Eventually([&] { return RecordingNow(desktop).size() > 400; }));
    // The held key stays the other program's; the button marks.
    PressMarkKey();
    EXPECT_TRUE(otherProgramsMark.Pressed());
    kadrel.Click(markCaption);
    EXPECT_TRUE(RecordingShows(desktop, "Marque 1 à "));
    // Told once: the connection's text stays.
    EXPECT_EQ(kadrel.PanelText(1), " Connecté à FSX");

    EXPECT_EQ(kadrel.Close(), 0u);
    EXPECT_TRUE(simulator.Stop());
    EXPECT_EQ(MarksRecorded(desktop), std::vector<int>{1});
}

TEST(KadrelHotKeys, TheStatusBarNamesEachCombinationTaken) {
    struct Case {
        std::vector<UINT> held;
        std::string told;
    };
    const std::vector<Case> cases = {
        {{VK_F10}, " Raccourci Ctrl+Maj+F10 déjà pris"},
        {{VK_F9, VK_F10}, " Raccourcis Ctrl+Maj+F9 et F10 déjà pris"},
    };
    KadrelSettingsAside onANewMachine;
    for (const Case& taken : cases) {
        std::vector<std::unique_ptr<HeldHotKey>> held;
        for (UINT key : taken.held) {
            held.push_back(std::make_unique<HeldHotKey>(key));
            ASSERT_TRUE(held.back()->Held());
        }
        rig::KadrelRun kadrel(KadrelProgramPath);
        ASSERT_TRUE(kadrel.WaitForWindow());
        EXPECT_TRUE(kadrel.WaitForPanel(1, taken.told)) << kadrel.PanelText(1);
        EXPECT_EQ(kadrel.Close(), 0u);
    }
    // Both free, nothing is told.
    rig::KadrelRun kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.WaitForWindow());
    EXPECT_TRUE(kadrel.WaitForPanel(1, " Déconnecté")) << kadrel.PanelText(1);
    EXPECT_EQ(kadrel.Close(), 0u);
}

// The window made in-process, its marks and recording toggles counted instead of made.
class CountingMain : public TfMain {
public:
    standin::SimConnectUnreachable noSimConnect;
    metertest::FreshSettings settings;
    int marks = 0;
    std::vector<bool> toggles;  // cbRec's state at each

    void Press(TMainHotKey key) { SendMessageA(Handle(), WM_HOTKEY, WPARAM(key), 0); }

protected:
    void DrawLine(bool numbered) override { marks += numbered; }
    void ToggleRecording() override { toggles.push_back(cbRec.Checked()); }
};

TEST(KadrelHotKeys, TheWindowHoldsThemFromCreationToClosingAndHeedsThemWhileEnabled) {
    CountingMain window;
    window.DoCreate();
    EXPECT_FALSE(HeldHotKey(VK_F9).Held());
    EXPECT_FALSE(HeldHotKey(VK_F10).Held());

    window.Press(TMainHotKey::Mark);
    window.Press(TMainHotKey::Record);
    window.Press(TMainHotKey::Record);
    SendMessageA(window.Handle(), WM_HOTKEY, 7, 0);  // none of its own
    EXPECT_EQ(window.marks, 1);
    EXPECT_EQ(window.toggles, (std::vector<bool>{true, false}));
    // While a box of its own is up, the window is disabled: the keys do nothing, as clicks.
    EnableWindow(window.Handle(), FALSE);
    window.Press(TMainHotKey::Mark);
    window.Press(TMainHotKey::Record);
    EnableWindow(window.Handle(), TRUE);
    EXPECT_EQ(window.marks, 1);
    EXPECT_EQ(window.toggles.size(), 2u);

    window.Close();
    EXPECT_TRUE(HeldHotKey(VK_F9).Held());
    EXPECT_TRUE(HeldHotKey(VK_F10).Held());
}

// Stands in for a running Kadrel (a window of the toolkit's application class, titled as
// Kadrel's): when a second copy hands its arguments over, notes whether both combinations
// were free at that moment.
class RunningCopyStandIn {
public:
    RunningCopyStandIn() {
        window_ = CreateWindowExA(0, "UiApplication", "Kadrel", WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowSubclass(window_, Receive, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~RunningCopyStandIn() {
        RemoveWindowSubclass(window_, Receive, 1);
        DestroyWindow(window_);
    }
    RunningCopyStandIn(const RunningCopyStandIn&) = delete;
    RunningCopyStandIn& operator=(const RunningCopyStandIn&) = delete;

    bool HandedOver() const { return handedOver_; }
    bool BothFreeThen() const { return bothFree_; }

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
        if (message == handOverMessage) {
            auto* standIn = reinterpret_cast<RunningCopyStandIn*>(self);
            const HeldHotKey mark(VK_F9);
            const HeldHotKey record(VK_F10);
            standIn->bothFree_ = mark.Held() && record.Held();
            standIn->handedOver_ = true;
            return 0;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    bool handedOver_ = false;
    bool bothFree_ = false;
};

TEST(KadrelHotKeys, ASecondCopyTakesNoneBeforeHandingOverToTheRunningOne) {
    KadrelSettingsAside onANewMachine;
    RunningCopyStandIn running;
    // With an argument to hand over, the second copy waits in its hand-over message while
    // this process checks the combinations.
    StartedProgram second(KadrelProgramPath, "essai");
    ASSERT_TRUE(second.Started());
    EXPECT_TRUE(Eventually([&] { return running.HandedOver(); }));
    EXPECT_TRUE(running.BothFreeThen());
    // It brings the stand-in forward before it ends: this thread answers meanwhile.
    EXPECT_TRUE(Eventually([&] { return WaitForSingleObject(second.Process(), 0) == WAIT_OBJECT_0; }));
    EXPECT_EQ(second.WaitForExit(0), 0u);
}

}  // namespace
