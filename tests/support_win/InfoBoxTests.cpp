// InfoBox on a real message box: a timer on the test's own thread finds the box while it
// is shown, notes what it looks like and presses its OK button.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "win/ApplicationInfo.h"
#include "win/InfoBox.h"
#include "win/Startup.h"

namespace {

struct ShownBox {
    bool found = false;
    std::string caption;
    std::string text;
    HWND owner = nullptr;
    bool informationIcon = false;
    std::vector<int> visibleButtons;  // control ids
};

ShownBox shownBox;

BOOL CALLBACK NoteChild(HWND child, LPARAM) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(child))
        shownBox.visibleButtons.push_back(GetDlgCtrlID(child));
    if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        shownBox.informationIcon |= icon == LoadIconA(nullptr, IDI_INFORMATION);
    }
    return TRUE;
}

BOOL CALLBACK NoteAndCloseBox(HWND window, LPARAM) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;

    char text[256] = {};
    shownBox.found = true;
    GetWindowTextA(window, text, sizeof text);
    shownBox.caption = text;
    GetDlgItemTextA(window, 0xFFFF, text, sizeof text);  // the message box's text control
    shownBox.text = text;
    shownBox.owner = GetWindow(window, GW_OWNER);
    EnumChildWindows(window, NoteChild, 0);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
    return FALSE;
}

void CALLBACK LookForBox(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), NoteAndCloseBox, 0);
    if (shownBox.found) KillTimer(nullptr, timer);
}

// Shows the box; the timer, which runs inside the box's own message loop, dismisses it.
ShownBox ShowAndDismiss(const std::string& text, const std::string& caption) {
    shownBox = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookForBox);
    InfoBox(text, caption);
    KillTimer(nullptr, timer);
    return shownBox;
}

// Restores the application's title and main window after a test.
class InfoBoxTest : public testing::Test {
protected:
    void TearDown() override {
        SetApplicationTitle(savedTitle);
        SetApplicationMainWindow(savedMainWindow);
        if (ownWindow) DestroyWindow(ownWindow);
    }

    HWND CreateTopWindow() {
        ownWindow = CreateWindowExA(0, "STATIC", "Fenêtre principale", WS_OVERLAPPEDWINDOW, 10, 10,
                                    200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return ownWindow;
    }

    const std::string savedTitle = ApplicationTitle();
    const HWND savedMainWindow = ApplicationMainWindow();
    HWND ownWindow = nullptr;
};

TEST_F(InfoBoxTest, ShowsTheTextUnderItsCaptionWithAnInformationIconAndOneOkButton) {
    SetApplicationMainWindow(nullptr);
    const ShownBox box = ShowAndDismiss("Enregistrement arrêté", "Légende");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.caption, "Légende");
    EXPECT_EQ(box.text, "Enregistrement arrêté");
    EXPECT_TRUE(box.informationIcon);
    EXPECT_EQ(box.visibleButtons, std::vector<int>{IDOK});
    EXPECT_EQ(box.owner, nullptr);
}

TEST_F(InfoBoxTest, EmptyCaptionGivesTheApplicationTitleAndTheMainWindowOwnsTheBox) {
    SetApplicationTitle("Kadrel");
    const HWND mainWindow = CreateTopWindow();
    ASSERT_NE(mainWindow, nullptr);
    SetApplicationMainWindow(mainWindow);

    const ShownBox box = ShowAndDismiss("Texte", "");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.caption, "Kadrel");
    EXPECT_EQ(box.owner, mainWindow);
}

TEST_F(InfoBoxTest, MainWindowThatIsGoneDoesNotOwnTheBox) {
    const HWND gone = CreateTopWindow();
    DestroyWindow(gone);
    ownWindow = nullptr;
    SetApplicationMainWindow(gone);

    const ShownBox box = ShowAndDismiss("Texte", "Légende");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.owner, nullptr);
}

TEST_F(InfoBoxTest, WithoutAnyTitleTheProgramNameIsTheCaption) {
    SetApplicationTitle("");
    SetApplicationMainWindow(nullptr);
    const ShownBox box = ShowAndDismiss("Texte", "");
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.caption, AppName());
}

}  // namespace
