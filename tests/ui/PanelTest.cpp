// Panel bevels: a raised outer and a lowered inner bevel of width 2, as the wait banner has.
#include "Form.h"
#include "Panel.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(Panel, BevelsFrameThePanelInsideItsEdges) {
    ui::Form form;
    ui::Panel panel(&form);
    panel.SetBounds(0, 0, 100, 50);
    panel.SetColor(ui::clSkyBlue);
    const COLORREF sky = RGB(166, 202, 240);
    EXPECT_EQ(uitest::PaintedBy(panel)->Pixel(0, 0), sky);  // no bevel at first

    panel.SetBevelOuter(ui::Bevel::Raised);
    panel.SetBevelInner(ui::Bevel::Lowered);
    panel.SetBevelWidth(2);
    EXPECT_EQ(panel.FrameWidth(), 4);
    const auto painted = uitest::PaintedBy(panel);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    for (int i : {0, 1}) {  // outer bevel, raised: light top and left, dark bottom and right
        EXPECT_EQ(painted->Pixel(50, i), light);
        EXPECT_EQ(painted->Pixel(i, 25), light);
        EXPECT_EQ(painted->Pixel(50, 49 - i), dark);
        EXPECT_EQ(painted->Pixel(99 - i, 25), dark);
    }
    for (int i : {2, 3}) {  // inner bevel, lowered: the other way round
        EXPECT_EQ(painted->Pixel(50, i), dark);
        EXPECT_EQ(painted->Pixel(i, 25), dark);
        EXPECT_EQ(painted->Pixel(50, 49 - i), light);
        EXPECT_EQ(painted->Pixel(99 - i, 25), light);
    }
    EXPECT_EQ(painted->Pixel(4, 4), sky);
    EXPECT_EQ(painted->Pixel(95, 45), sky);
}

TEST(Panel, AlignedChildrenStayInsideTheBevels) {
    ui::Form form;
    ui::Panel panel(&form);
    panel.SetBounds(0, 0, 100, 50);
    panel.SetBevelOuter(ui::Bevel::Raised);
    panel.SetBevelWidth(3);
    ui::Panel inside(&panel);
    inside.SetAlign(ui::Align::Client);
    EXPECT_EQ(inside.GetBounds(), (ui::Bounds{3, 3, 94, 44}));
}

}  // namespace
