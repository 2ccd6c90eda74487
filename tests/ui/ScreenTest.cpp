// The screen object on the virtual display the tests run on.
#include "Screen.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Screen, MonitorsWithBoundsAndWorkAreasAndThePrimaryDisplaysSize) {
    const std::vector<MonitorArea> monitors = ui::Screen::Monitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(ui::Screen::Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(ui::Screen::Height(), GetSystemMetrics(SM_CYSCREEN));
    // The primary monitor has its top-left corner at the origin and the display's size.
    bool primaryFound = false;
    for (const MonitorArea& monitor : monitors) {
        const Rect& work = monitor.workArea;
        EXPECT_GE(work.left, monitor.bounds.left);
        EXPECT_GE(work.top, monitor.bounds.top);
        EXPECT_LE(work.right, monitor.bounds.right);
        EXPECT_LE(work.bottom, monitor.bounds.bottom);
        if (monitor.bounds == Rect{0, 0, ui::Screen::Width(), ui::Screen::Height()})
            primaryFound = true;
    }
    EXPECT_TRUE(primaryFound);
}

}  // namespace
