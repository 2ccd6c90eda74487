// Kadrel.exe as the tests start it: the process, ended by force if a test leaves it
// running, copies of the program file with settings of their own, and its windows as seen
// from outside.
#pragma once

#include "MeterTestProgram.h"
#include "StartedProgram.h"
#include "TestSettings.h"
#include "TestWindows.h"

#include <windows.h>

#include <string>
#include <vector>

namespace metertest {

using testkit::StartedProgram;
using testkit::WindowsPath;

// A copy of Kadrel.exe under a name of its own, so that it keeps its settings under a key of
// its own (the program's name is its file's name), removed before and after the test. Its
// application title is Kadrel's all the same, so it finds other copies as Kadrel does.
class KadrelCopy {
public:
    KadrelCopy() : settings_(NewName()) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + settings_.AppName() + ".exe";
        copied_ = CopyFileA(WindowsPath(KadrelProgramPath).c_str(), path_.c_str(), FALSE);
    }
    KadrelCopy(const KadrelCopy&) = delete;
    KadrelCopy& operator=(const KadrelCopy&) = delete;
    ~KadrelCopy() { DeleteFileA(path_.c_str()); }

    bool Copied() const { return copied_; }
    const std::string& Path() const { return path_; }
    const FreshSettings& Settings() const { return settings_; }

private:
    static std::string NewName() {
        static int copies = 0;
        return "KadrelEssai" + std::to_string(GetCurrentProcessId()) + "n" +
               std::to_string(++copies);
    }

    FreshSettings settings_;
    std::string path_;
    bool copied_ = false;
};

struct WindowSearch {
    DWORD processId;
    bool visibleOnly;
    std::vector<HWND> found;
};

inline BOOL CALLBACK NoteWindowOfProcess(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && (!search->visibleOnly || IsWindowVisible(window)))
        search->found.push_back(window);
    return TRUE;
}

// The process's visible top-level windows.
inline std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    WindowSearch search{processId, true, {}};
    EnumWindows(NoteWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// All the process's top-level windows, hidden ones too, in the order of the window list.
inline std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    WindowSearch search{processId, false, {}};
    EnumWindows(NoteWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct ChildSearch {
    std::string className;
    std::vector<HWND> found;
};

inline BOOL CALLBACK NoteChild(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(search->className.c_str(), className) == 0) search->found.push_back(window);
    return TRUE;
}

// The descendant windows of that class (in any case), in the order of the window tree.
inline std::vector<HWND> ChildWindows(HWND parent, const std::string& className) {
    ChildSearch search{className, {}};
    EnumChildWindows(parent, NoteChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The descendant window of that class and text, or null.
inline HWND ChildWindow(HWND parent, const std::string& className, const std::string& text) {
    for (HWND child : ChildWindows(parent, className)) {
        if (uitest::TextOf(child) == text) return child;
    }
    return nullptr;
}

// Kadrel's main window, once it shows (null when it does not within a minute).
inline HWND MainWindowOf(const StartedProgram& kadrel) {
    std::vector<HWND> windows;
    uitest::PumpUntil(
        [&] {
            windows = VisibleWindowsOf(kadrel.Id());
            return !windows.empty();
        },
        60000);
    return windows.empty() ? nullptr : windows[0];
}

// Whether the check box of that caption on Kadrel's main window is checked.
inline bool IsChecked(HWND main, const std::string& caption) {
    return SendMessageA(ChildWindow(main, "Button", caption), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Waits for the program's end; true when it ended with code 0.
inline bool EndsWithCodeZero(const StartedProgram& program, DWORD timeoutMs = 60000) {
    return program.WaitForExit(timeoutMs) == 0;
}

// Closes Kadrel as its close button does; true when it ended with code 0.
inline bool CloseKadrel(const StartedProgram& kadrel, HWND main) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    return EndsWithCodeZero(kadrel);
}

}  // namespace metertest
