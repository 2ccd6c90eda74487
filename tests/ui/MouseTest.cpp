// Mouse-down and mouse-move events with the button and the keys held, and the mouse kept by
// a control while its left button is down.
#include "Form.h"
#include "Label.h"
#include "Panel.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MouseEvent {
    ui::Control* sender;
    bool down;
    ui::MouseButton button;
    ui::ShiftState shift;
    int x, y;
};

TEST(Mouse, DownAndMoveEventsCarryButtonKeysAndPosition) {
    ui::Form form;
    form.Show();
    ui::Panel panel(&form);
    panel.SetBounds(0, 0, 200, 100);
    ui::Label label(&panel);
    label.SetBounds(10, 10, 100, 20);
    std::vector<MouseEvent> seen;
    ui::Control* const controls[] = {&panel, &label};
    for (ui::Control* control : controls) {
        control->OnMouseDown = [&](ui::Control* sender, ui::MouseButton button,
                                   ui::ShiftState shift, int x, int y) {
            seen.push_back({sender, true, button, shift, x, y});
        };
        control->OnMouseMove = [&](ui::Control* sender, ui::ShiftState shift, int x, int y) {
            seen.push_back({sender, false, ui::MouseButton::Left, shift, x, y});
        };
    }

    SendMessageA(label.Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6));
    EXPECT_EQ(GetCapture(), label.Handle());
    SendMessageA(label.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, 300));
    SendMessageA(label.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(-20, 300));
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageA(panel.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 80));
    SendMessageA(panel.Handle(), WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, MAKELPARAM(151, 81));

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].sender, &label);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].button, ui::MouseButton::Left);
    EXPECT_TRUE(seen[0].shift.left && seen[0].shift.shift && !seen[0].shift.ctrl);
    EXPECT_EQ(seen[0].x, 5);
    EXPECT_EQ(seen[0].y, 6);
    EXPECT_FALSE(seen[1].down);
    EXPECT_TRUE(seen[1].shift.left);
    EXPECT_EQ(seen[1].x, -20);  // outside the label: it keeps the mouse
    EXPECT_EQ(seen[1].y, 300);
    EXPECT_EQ(seen[2].sender, &panel);
    EXPECT_EQ(seen[2].button, ui::MouseButton::Right);
    EXPECT_TRUE(seen[3].shift.right && seen[3].shift.ctrl && !seen[3].shift.left);
}

}  // namespace
