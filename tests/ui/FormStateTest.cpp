// Forms: the tool-window and borderless frames, the component name, showing without
// activation, the window state of a hidden form, and the activation event.
#include "Form.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(Form, ToolWindowAndBorderlessFrames) {
    ui::Form form;
    form.SetBorderStyle(ui::BorderStyle::ToolWindow);
    LONG_PTR style = GetWindowLongPtrA(form.Handle(), GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);  // the close box
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongPtrA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    form.SetBorderStyle(ui::BorderStyle::None);
    form.SetClientSize(520, 77);
    style = GetWindowLongPtrA(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER));
    EXPECT_FALSE(GetWindowLongPtrA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // No frame: the window is its client area.
    EXPECT_EQ(form.Width(), 520);
    EXPECT_EQ(form.Height(), 77);
}

TEST(Form, CarriesTheNameItIsGiven) {
    ui::Form form;
    EXPECT_EQ(form.Name(), "");
    form.SetName("fWait");
    EXPECT_EQ(form.Name(), "fWait");
}

TEST(Form, ShowNoActivateLeavesTheActiveWindowActive) {
    ui::Form active, banner;
    active.Show();
    SetActiveWindow(active.Handle());
    ASSERT_EQ(GetActiveWindow(), active.Handle());
    banner.ShowNoActivate();
    EXPECT_TRUE(banner.Visible());
    EXPECT_EQ(GetActiveWindow(), active.Handle());
}

TEST(Form, AHiddenFormKeepsItsStateUntilShown) {
    ui::Form form;
    form.SetBounds(100, 100, 300, 200);
    form.SetWindowState(ui::WindowState::Maximized);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{100, 100, 300, 200}));  // still its normal bounds

    form.Show();
    EXPECT_TRUE(IsZoomed(form.Handle()));
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    form.SetWindowState(ui::WindowState::Normal);
    EXPECT_FALSE(IsZoomed(form.Handle()));
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{100, 100, 300, 200}));
}

TEST(Form, OnActivateRunsEachTimeTheFormBecomesActive) {
    ui::Form first, second;
    int activations = 0;
    first.OnActivate = [&] { ++activations; };
    first.Show();
    SetActiveWindow(first.Handle());
    EXPECT_EQ(activations, 1);
    second.Show();
    SetActiveWindow(second.Handle());
    SetActiveWindow(first.Handle());
    EXPECT_EQ(activations, 2);
}

}  // namespace
