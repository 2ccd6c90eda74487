// Kadrel.exe as the tests start it: the process, ended by force if a test leaves it
// running, and its windows as seen from outside.
#pragma once

#include "TestWindows.h"
#include "win/ScopedHandle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace metertest {

// A started program, ended by force if a test leaves it running.
class StartedProgram {
public:
    explicit StartedProgram(std::string path) {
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
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (Started() && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.Get(), 1);
    }

    bool Started() const { return process_.Get() != nullptr; }
    DWORD Id() const { return id_; }
    HANDLE Process() const { return process_.Get(); }

private:
    ScopedHandle process_;
    DWORD id_ = 0;
};

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> visible;
};

inline BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) search->visible.push_back(window);
    return TRUE;
}

// The process's visible top-level windows.
inline std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.visible;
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

}  // namespace metertest
