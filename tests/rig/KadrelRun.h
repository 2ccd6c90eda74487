// KadrelRun.h: Kadrel.exe seen from outside, as the fault tests, the endurance run and the
// benchmarks drive it: started as a user starts it, its main window found, its status bar,
// digits, check boxes and message boxes read and worked through window messages, and
// closed as its close button does.
#pragma once

#include "KadrelProgram.h"

#include <windows.h>

#include <string>
#include <vector>

namespace rig {

// A message box shown by the program: its caption and its texts.
struct ShownBox {
    HWND window = nullptr;
    std::string caption;
    std::vector<std::string> texts;
};

// Waits, polling every 20 ms, until done() holds or timeoutMs passes; gives done().
template <typename Done>
bool WaitUntil(Done done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

class KadrelRun {
public:
    static constexpr DWORD generousMs = 60000;

    // Starts the program (a Unix path is taken as Wine's Z: drive).
    explicit KadrelRun(const std::string& programPath);
    // Closes it if it still runs, by force when it does not go.
    ~KadrelRun();
    KadrelRun(const KadrelRun&) = delete;
    KadrelRun& operator=(const KadrelRun&) = delete;

    bool Started() const { return program_.Started(); }
    bool Running() const;
    DWORD Id() const { return program_.Id(); }
    HANDLE Process() const { return program_.Process(); }
    // The moment CreateProcess returned (QueryPerformanceCounter).
    LONGLONG StartedAt() const { return startedAt_; }

    // Waits for the main window and its status bar; false when they do not show in time.
    bool WaitForWindow(DWORD timeoutMs = generousMs);
    HWND Window() const { return window_; }

    // The text of a status bar panel (0: SimConnect found or not; 1: the connection).
    std::string PanelText(int panel) const;
    bool WaitForPanel(int panel, const std::string& text, DWORD timeoutMs = generousMs) const;
    // The large digits.
    std::string Digits() const;
    // The check boxes, by caption.
    bool Checked(const std::string& caption) const;
    // A click on a check box or button, posted: a message box it opens does not hold us.
    void Click(const std::string& caption) const;

    // The program's message boxes now showing.
    std::vector<ShownBox> MessageBoxes() const;
    // Closes a message box as its OK button does.
    static void CloseBox(const ShownBox& box);
    // Whether the program still answers its messages.
    bool Answers() const;

    // Closes the main window as its close button does; the exit code, or STILL_ACTIVE when
    // the program has not ended within timeoutMs.
    DWORD Close(DWORD timeoutMs = generousMs);
    DWORD ExitCode() const;

private:
    HWND Control(const std::string& className, const std::string& caption) const;

    metertest::StartedProgram program_;
    LONGLONG startedAt_ = 0;
    HWND window_ = nullptr;
    HWND statusBar_ = nullptr;
};

}  // namespace rig
