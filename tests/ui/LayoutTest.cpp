// Alignment stacking and anchors of child controls, with real windows resized.
#include "Form.h"
#include "Panel.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

using ui::Align;
using ui::Anchors;
using ui::Bounds;

TEST(Layout, AlignedControlsStackAlongTheEdgesInCreationOrderAndClientFillsTheRest) {
    ui::Form form;
    form.SetClientSize(400, 300);
    ui::Panel bottomFirst(&form), bottomSecond(&form), left(&form), right(&form), client(&form),
        top(&form);
    bottomFirst.SetBounds(0, 0, 10, 20);
    bottomFirst.SetAlign(Align::Bottom);
    bottomSecond.SetBounds(0, 0, 10, 30);
    bottomSecond.SetAlign(Align::Bottom);
    left.SetBounds(0, 0, 50, 10);
    left.SetAlign(Align::Left);
    right.SetBounds(0, 0, 17, 10);
    right.SetAlign(Align::Right);
    client.SetAlign(Align::Client);
    top.SetBounds(0, 0, 10, 25);
    top.SetAlign(Align::Top);

    auto expectLayout = [&](int width, int height) {
        SCOPED_TRACE(testing::Message() << "client " << width << " x " << height);
        EXPECT_EQ(top.GetBounds(), (Bounds{0, 0, width, 25}));
        EXPECT_EQ(bottomFirst.GetBounds(), (Bounds{0, height - 20, width, 20}));
        EXPECT_EQ(bottomSecond.GetBounds(), (Bounds{0, height - 50, width, 30}));
        const int middle = height - 25 - 50;
        EXPECT_EQ(left.GetBounds(), (Bounds{0, 25, 50, middle}));
        EXPECT_EQ(right.GetBounds(), (Bounds{width - 17, 25, 17, middle}));
        EXPECT_EQ(client.GetBounds(), (Bounds{50, 25, width - 67, middle}));
    };
    expectLayout(400, 300);
    form.SetClientSize(520, 350);
    expectLayout(520, 350);

    // A hidden aligned control gives its place up.
    top.SetVisible(false);
    EXPECT_EQ(left.GetBounds().top, 0);
}

struct AnchorCase {
    const char* name;
    Anchors anchors;
    Bounds afterGrowth;  // parent 400 x 100 -> 600 x 160, control at 100, 10, 40 x 20
};

TEST(Layout, AnchoredControlsFollowTheirParentsResize) {
    const AnchorCase cases[] = {
        {"left and top keep their distances", Anchors::Left | Anchors::Top, {100, 10, 40, 20}},
        {"top only keeps the centre's proportion of the width", Anchors::Top, {160, 10, 40, 20}},
        {"top and right keep the distance to the right edge",
         Anchors::Top | Anchors::Right,
         {300, 10, 40, 20}},
        {"left and right stretch",
         Anchors::Left | Anchors::Right | Anchors::Top,
         {100, 10, 240, 20}},
        {"bottom keeps the distance to the bottom edge",
         Anchors::Left | Anchors::Bottom,
         {100, 70, 40, 20}},
        {"no side keeps both centres' proportions", Anchors(0), {160, 22, 40, 20}},
    };
    for (const AnchorCase& test : cases) {
        SCOPED_TRACE(test.name);
        ui::Form form;
        form.SetClientSize(400, 100);
        ui::Panel strip(&form);
        strip.SetAlign(Align::Client);
        ui::Panel child(&strip);
        child.SetBounds(100, 10, 40, 20);
        child.SetAnchors(test.anchors);

        form.SetClientSize(600, 160);
        EXPECT_EQ(child.GetBounds(), test.afterGrowth);
        // Back to the first size: the control is exactly where it started, without drift.
        form.SetClientSize(400, 100);
        EXPECT_EQ(child.GetBounds(), (Bounds{100, 10, 40, 20}));
    }
}

TEST(Layout, MovingAControlFromTheProgramRestartsItsAnchoringThere) {
    ui::Form form;
    form.SetClientSize(400, 100);
    ui::Panel child(&form);
    child.SetAnchors(Anchors::Top | Anchors::Right);
    child.SetBounds(300, 10, 40, 20);
    form.SetClientSize(500, 100);
    EXPECT_EQ(child.Left(), 400);
    child.SetBounds(100, 10, 40, 20);
    form.SetClientSize(450, 100);
    EXPECT_EQ(child.Left(), 50);
}

}  // namespace
