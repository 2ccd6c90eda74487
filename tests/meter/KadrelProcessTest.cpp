// The real program: Kadrel.exe started as a user would, its one window inspected from
// outside, then closed as the close button does; the process must end with code 0.
#include "MeterTestProgram.h"
#include "TestWindows.h"
#include "win/ScopedHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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

BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) search->visible.push_back(window);
    return TRUE;
}

// The process's visible top-level windows.
std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.visible;
}

TEST(KadrelProgram, OpensOneAlwaysOnTopWindowAndEndsWithCodeZeroWhenClosed) {
    ASSERT_FALSE(KadrelProgramPath.empty())
        << "the path of Kadrel.exe is the program's first argument";
    StartedProgram kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.Started()) << "could not start " << KadrelProgramPath;

    std::vector<HWND> windows;
    ASSERT_TRUE(uitest::PumpUntil(
        [&] {
            windows = VisibleWindowsOf(kadrel.Id());
            return !windows.empty();
        },
        60000))
        << "Kadrel showed no window";
    ASSERT_EQ(windows.size(), 1u);
    HWND main = windows[0];
    EXPECT_EQ(uitest::ClassOf(main), "UiForm");
    EXPECT_EQ(uitest::TextOf(main), "Vorn_FSX");
    RECT bounds;
    GetWindowRect(main, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 450);
    EXPECT_EQ(bounds.bottom - bounds.top, 210);
    EXPECT_TRUE(GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrA(main, GWL_STYLE) & WS_MAXIMIZEBOX);
    // The hidden application window that owns it carries the title.
    EXPECT_EQ(uitest::TextOf(GetWindow(main, GW_OWNER)), "Kadrel");

    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(kadrel.Process(), 60000), WAIT_OBJECT_0) << "Kadrel did not end";
    DWORD exitCode = 1;
    GetExitCodeProcess(kadrel.Process(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
