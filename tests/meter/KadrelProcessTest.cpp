// The real program: Kadrel.exe started as a user would, its one window inspected from
// outside, then closed as the close button does; the process must end with code 0. It
// starts as on a new machine: Kadrel's own settings are put aside meanwhile.
#include "KadrelProgram.h"
#include "MeterTestProgram.h"
#include "TestWindows.h"
#include "version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metertest::KadrelSettingsAside;
using metertest::StartedProgram;
using metertest::VisibleWindowsOf;

TEST(KadrelProgram, OpensOneAlwaysOnTopWindowAndEndsWithCodeZeroWhenClosed) {
    ASSERT_FALSE(KadrelProgramPath.empty())
        << "the path of Kadrel.exe is the program's first argument";
    KadrelSettingsAside onANewMachine;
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
    // The program's name and version (of its version resource), and the contact address.
    EXPECT_EQ(uitest::TextOf(main), "(Kadrel v" KADREL_VERSION_TEXT ") © kadrel@vorn.example");
    // At the first run, centred on the primary display.
    RECT bounds;
    GetWindowRect(main, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 450);
    EXPECT_EQ(bounds.bottom - bounds.top, 210);
    EXPECT_EQ(bounds.left, (GetSystemMetrics(SM_CXSCREEN) - 450) / 2);
    EXPECT_EQ(bounds.top, (GetSystemMetrics(SM_CYSCREEN) - 210) / 2);
    EXPECT_TRUE(GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrA(main, GWL_STYLE) & WS_MAXIMIZEBOX);
    // The hidden application window that owns it carries the title.
    EXPECT_EQ(uitest::TextOf(GetWindow(main, GW_OWNER)), "Kadrel");

    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(kadrel.Process(), 60000), WAIT_OBJECT_0) << "Kadrel did not end";
    DWORD exitCode = 1;
    GetExitCodeProcess(kadrel.Process(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
    // Its placement stored under its name, in Kadrel's own settings.
    EXPECT_EQ(onANewMachine.Settings().Stored("fMain").bytes,
              StoredText(std::to_string(bounds.left) + "\t" + std::to_string(bounds.top) +
                         "\t450\t210\t0"));
}

}  // namespace
