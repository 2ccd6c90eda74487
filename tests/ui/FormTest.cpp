// Forms: frame styles, minimum size, always-on-top, ownership by the application window,
// closing, fonts handed down to controls, and hints.
#include "Application.h"
#include "Button.h"
#include "Form.h"
#include "Label.h"
#include "TestWindows.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

LOGFONTA FontOf(HWND window) {
    LOGFONTA description{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof description,
               &description);
    return description;
}

TEST(Form, TitleBarButtonsBorderAndTopmostAreTheWindowsStyles) {
    ui::Form form;
    form.SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
    form.SetAlwaysOnTop(true);
    const LONG_PTR style = GetWindowLongPtrA(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowLongPtrA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    form.SetBorderStyle(ui::BorderStyle::Single);
    EXPECT_FALSE(GetWindowLongPtrA(form.Handle(), GWL_STYLE) & WS_THICKFRAME);
}

TEST(Form, MinimumSizeLimitsTheUsersSizingAndTheProgramsToo) {
    ui::Form form;
    form.SetBounds(50, 60, 500, 300);
    form.SetMinSize(450, 210);
    MINMAXINFO limits{};
    SendMessageA(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 450);
    EXPECT_EQ(limits.ptMinTrackSize.y, 210);

    form.SetBounds(50, 60, 300, 100);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{50, 60, 450, 210}));
}

TEST(Form, IsOwnedByTheHiddenApplicationWindowThatCarriesTheTitle) {
    ui::Form form;
    HWND application = ui::Application::Instance()->Handle();
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), application);
    EXPECT_EQ(uitest::TextOf(application), "Essais ui");
    EXPECT_EQ(uitest::ClassOf(application), "UiApplication");
    EXPECT_FALSE(IsWindowVisible(application));
}

TEST(Form, ClosingRunsOnCloseWhichMayKeepTheFormOpen) {
    ui::Form form;
    form.Show();
    ui::CloseAction answer = ui::CloseAction::None;
    int closes = 0;
    form.OnClose = [&](ui::CloseAction& action) {
        ++closes;
        action = answer;
    };
    SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form.Visible());
    answer = ui::CloseAction::Hide;
    SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(IsWindow(form.Handle()));
}

TEST(Form, ResizingRaisesOnResizeOnlyWhenTheClientSizeChanges) {
    ui::Form form;
    form.SetClientSize(300, 200);
    int resizes = 0;
    form.OnResize = [&] { ++resizes; };
    form.SetClientSize(320, 200);
    EXPECT_EQ(resizes, 1);
    form.SetBounds(10, 10, form.Width(), form.Height());  // a move only
    EXPECT_EQ(resizes, 1);
}

TEST(Form, ControlsUseTheFormsFontUnlessTheyHaveTheirOwn) {
    ui::Form form;
    form.SetFont({.name = "MS Sans Serif", .height = 11});
    ui::Button button(&form);
    ui::Label label(&form);
    label.SetFont({.name = "Quartz",
                   .height = 24,
                   .bold = true,
                   .color = ui::clMaroon,
                   .charset = ANSI_CHARSET});

    const LOGFONTA inherited = FontOf(button.Handle());
    EXPECT_STREQ(inherited.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(inherited.lfHeight, -11);
    EXPECT_EQ(inherited.lfWeight, FW_NORMAL);
    const LOGFONTA own = FontOf(label.Handle());
    EXPECT_STREQ(own.lfFaceName, "Quartz");
    EXPECT_EQ(own.lfHeight, -24);
    EXPECT_EQ(own.lfWeight, FW_BOLD);
    EXPECT_EQ(own.lfCharSet, ANSI_CHARSET);

    // A new form font reaches the controls that inherit it, not the others.
    form.SetFont({.name = "Arial", .height = 13});
    EXPECT_STREQ(FontOf(button.Handle()).lfFaceName, "Arial");
    EXPECT_STREQ(FontOf(label.Handle()).lfFaceName, "Quartz");
}

struct HintSearch {
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK FindHintWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<HintSearch*>(data);
    if (uitest::ClassOf(window) == TOOLTIPS_CLASSA &&
        GetWindow(window, GW_OWNER) == search->owner) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND HintWindowOf(const ui::Form& form) {
    HintSearch search{form.Handle()};
    EnumThreadWindows(GetCurrentThreadId(), FindHintWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string HintText(HWND hints, const ui::Control& form, const ui::Control& control) {
    char text[256] = {};
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = form.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
    tool.lpszText = text;
    SendMessageA(hints, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST(Form, HintsAreTooltipsOfTheControls) {
    ui::Form form;
    form.SetShowHint(true);
    ui::Button first(&form), second(&form);
    first.SetHint("Affiche une marque avec un numéro séquentiel");
    second.SetHint("Deuxième");
    HWND hints = HintWindowOf(form);
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(SendMessageA(hints, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(HintText(hints, form, first), "Affiche une marque avec un numéro séquentiel");

    second.SetHint("Autre texte");
    EXPECT_EQ(HintText(hints, form, second), "Autre texte");
    second.SetHint("");
    EXPECT_EQ(SendMessageA(hints, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST(Form, AHintWindowTheSystemDestroyedIsReplacedNotUsedAgain) {
    ui::Form form;
    ui::Button first(&form), second(&form);
    first.SetHint("Premier");
    HWND lost = HintWindowOf(form);
    ASSERT_NE(lost, nullptr);
    DestroyWindow(lost);

    second.SetHint("Deuxième");
    HWND hints = HintWindowOf(form);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(IsWindow(hints));
    EXPECT_EQ(HintText(hints, form, second), "Deuxième");
}

}  // namespace
