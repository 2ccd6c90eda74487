// KadrelWithSimulatorTest.cpp: the real Kadrel.exe and the stand-in simulator, each in its
// own process, with the stand-in SimConnect.dll installed in the system folder as the
// simulator's own would be. Kadrel's status bar is read from outside; the simulator's truth
// file tells what Kadrel asked of it.
#include "SimConnectUnreachable.h"
#include "StandInSimulator.h"
#include "TestWindows.h"
#include "win/ScopedHandle.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD generousMs = 60000;

// Kadrel.exe started as a user would; closed as the close button does when the test ends,
// or ended by force if it does not go.
class KadrelProcess {
public:
    KadrelProcess() {
        std::string path = KADREL_EXE;
        // The build names the program by its Unix path; Wine shows the Unix root as Z:.
        if (!path.empty() && path.front() == '/') path.insert(0, "Z:");
        std::string commandLine = "\"" + path + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &started)) {
            CloseHandle(started.hThread);
            *process_.Receive() = started.hProcess;
            id_ = started.dwProcessId;
        }
    }
    ~KadrelProcess() {
        if (!process_.Get() || WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0) return;
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.Get(), generousMs) != WAIT_OBJECT_0)
            TerminateProcess(process_.Get(), 1);
    }
    KadrelProcess(const KadrelProcess&) = delete;
    KadrelProcess& operator=(const KadrelProcess&) = delete;

    bool Started() const { return process_.Get() != nullptr; }
    HANDLE Process() const { return process_.Get(); }

    // Waits for the main window and its status bar.
    bool WaitForWindow() {
        return uitest::PumpUntil(
            [&] {
                EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(this));
                if (window_)
                    statusBar_ = FindWindowExA(window_, nullptr, STATUSCLASSNAMEA, nullptr);
                return statusBar_ != nullptr;
            },
            generousMs);
    }
    HWND Window() const { return window_; }

    // The text of a status bar panel, read into a buffer in Kadrel's own memory (the
    // status bar's messages carry pointers that are only good in its process).
    std::string PanelText(int panel) const {
        constexpr SIZE_T size = 512;
        void* remote = VirtualAllocEx(process_.Get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        if (!remote) return "(no buffer)";
        std::string text(size, '\0');
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(statusBar_, SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(remote),
                                SMTO_ABORTIFHUNG, 10000, &result))
            ReadProcessMemory(process_.Get(), remote, text.data(), size - 1, nullptr);
        VirtualFreeEx(process_.Get(), remote, 0, MEM_RELEASE);
        text.resize(text.find('\0'));
        // Centred panels begin with a tab.
        return text.substr(text.find_first_not_of('\t') == std::string::npos
                               ? text.size()
                               : text.find_first_not_of('\t'));
    }

    // Waits until the panel shows text; true when it does.
    bool WaitForPanel(int panel, const std::string& text) const {
        return uitest::PumpUntil([&] { return PanelText(panel) == text; }, generousMs);
    }

    // Closes the window as its close button does; the exit code once it ended.
    DWORD Close() {
        PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.Get(), generousMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
        DWORD exitCode = STILL_ACTIVE;
        GetExitCodeProcess(process_.Get(), &exitCode);
        return exitCode;
    }

private:
    static BOOL CALLBACK NoteMainWindow(HWND window, LPARAM data) {
        auto* kadrel = reinterpret_cast<KadrelProcess*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != kadrel->id_ || !IsWindowVisible(window) || uitest::ClassOf(window) != "UiForm")
            return TRUE;
        kadrel->window_ = window;
        return FALSE;
    }

    ScopedHandle process_;
    DWORD id_ = 0;
    HWND window_ = nullptr;
    HWND statusBar_ = nullptr;
};

// The calls of one client in the simulator's truth, as "Name(arg, arg...)".
std::vector<std::string> CallsOf(const standin::Truth& truth, unsigned client) {
    std::vector<std::string> calls;
    for (const standin::TruthCall& call : truth.calls) {
        if (call.client != client) continue;
        std::string text = call.name + "(";
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            text += (i ? ", " : "") + call.arguments[i];
        calls.push_back(text + ")");
    }
    return calls;
}

int FrameReportsTo(const standin::Truth& truth, unsigned client) {
    int reports = 0;
    for (const standin::TruthData& data : truth.data)
        reports += data.client == client && data.defineId == 94;
    return reports;
}

TEST(KadrelWithSimulator, ConnectsOnceTheSimulatorStartsAndAgainAfterEveryEnd) {
    KadrelProcess kadrel;
    ASSERT_TRUE(kadrel.Started());
    ASSERT_TRUE(kadrel.WaitForWindow()) << "Kadrel showed no window";
    EXPECT_EQ(kadrel.PanelText(0), " SimConnect trouvé");
    EXPECT_EQ(kadrel.PanelText(1), " Déconnecté");

    // Started after Kadrel: Kadrel connects by itself and asks for its frame reports.
    {
        standin::SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start());
        ASSERT_TRUE(kadrel.WaitForPanel(1, " Connecté à FSX")) << kadrel.PanelText(1);
        ASSERT_TRUE(uitest::PumpUntil([&] { return FrameReportsTo(simulator.ReadTruth(), 1) >= 3; },
                                      generousMs))
            << "no frame reports went to Kadrel";
        const std::vector<std::string> calls = CallsOf(simulator.ReadTruth(), 1);
        ASSERT_GE(calls.size(), 16u);
        EXPECT_TRUE(calls[0].starts_with("Open(")) << calls[0];
        EXPECT_TRUE(calls[1].starts_with("SubscribeToSystemEvent(11, Pause")) << calls[1];
        EXPECT_TRUE(calls[2].starts_with("SubscribeToSystemEvent(15, Sim")) << calls[2];
        EXPECT_TRUE(calls[15].starts_with("RequestDataOnSimObject(0, 94, 0, 2, 0, 0, 10"))
            << calls[15];

        // A clean stop: the QUIT record closes the connection.
        ASSERT_TRUE(simulator.Stop());
        EXPECT_TRUE(kadrel.WaitForPanel(1, " Déconnecté")) << kadrel.PanelText(1);
    }

    // Started again: Kadrel reconnects; then the simulator dies without a word.
    {
        standin::SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start());
        ASSERT_TRUE(kadrel.WaitForPanel(1, " Connecté à FSX")) << kadrel.PanelText(1);
        simulator.Kill();
        EXPECT_TRUE(kadrel.WaitForPanel(1, " Déconnecté")) << kadrel.PanelText(1);
    }

    // And once more after the crash.
    {
        standin::SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start());
        EXPECT_TRUE(kadrel.WaitForPanel(1, " Connecté à FSX")) << kadrel.PanelText(1);
    }
    EXPECT_EQ(kadrel.PanelText(0), " SimConnect trouvé");
    EXPECT_EQ(kadrel.Close(), 0u);
}

TEST(KadrelWithSimulator, WithoutTheLibraryItSaysSoAndStaysUsable) {
    standin::SimConnectUnreachable noSimConnect;
    ASSERT_TRUE(noSimConnect.Unreachable());
    KadrelProcess kadrel;
    ASSERT_TRUE(kadrel.Started());
    ASSERT_TRUE(kadrel.WaitForWindow()) << "Kadrel showed no window";
    EXPECT_EQ(kadrel.PanelText(0), " SimConnect pas trouvé");
    EXPECT_EQ(kadrel.PanelText(1), " Déconnecté");

    // A running simulator changes nothing: Kadrel never connects.
    standin::SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start());
    Sleep(3000);  // three connection attempts' worth: none may come
    EXPECT_TRUE(CallsOf(simulator.ReadTruth(), 1).empty());
    EXPECT_EQ(kadrel.PanelText(1), " Déconnecté");

    // Still answering, and it closes normally.
    DWORD_PTR answer = 0;
    EXPECT_TRUE(
        SendMessageTimeoutA(kadrel.Window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_EQ(kadrel.Close(), 0u);
}

}  // namespace
