// Window placement's reachability rules on monitor layouts made up for the purpose.
#include <gtest/gtest.h>

#include <algorithm>

#include "MonitorFit.h"

namespace {

// A window that may refuse to be smaller than a minimum size, as a form may.
class FakeWindow : public PlacedWindow {
public:
    FakeWindow(int left, int top, int width, int height, int minWidth = 0, int minHeight = 0)
        : left_(left),
          top_(top),
          width_(width),
          height_(height),
          minWidth_(minWidth),
          minHeight_(minHeight) {}

    Rect Bounds() const override { return {left_, top_, left_ + width_, top_ + height_}; }
    void SetLeft(int left) override { left_ = left; }
    void SetTop(int top) override { top_ = top; }
    void SetWidth(int width) override { width_ = std::max(width, minWidth_); }
    void SetHeight(int height) override { height_ = std::max(height, minHeight_); }

private:
    int left_, top_, width_, height_, minWidth_, minHeight_;
};

// A monitor at left, top of width x height, with a task bar of taskBar pixels at its bottom.
MonitorArea Monitor(int left, int top, int width, int height, int taskBar = 0) {
    return {{left, top, left + width, top + height},
            {left, top, left + width, top + height - taskBar}};
}

Rect Fitted(FakeWindow window, const std::vector<MonitorArea>& monitors) {
    FitWindowToMonitors(window, monitors);
    return window.Bounds();
}

const std::vector<MonitorArea> oneScreen{Monitor(0, 0, 1280, 1024, 40)};

TEST(Rectangles, SizesIntersectionsAndPoints) {
    const Rect r{10, 20, 110, 70};
    EXPECT_EQ(RectWidth(r), 100);
    EXPECT_EQ(RectHeight(r), 50);
    EXPECT_EQ(RectSize(r), (Extent{100, 50}));
    EXPECT_EQ(IntersectRects(r, {50, 0, 500, 30}), (Rect{50, 20, 110, 30}));
    EXPECT_EQ(IntersectRects(r, {110, 20, 200, 70}), Rect{});  // touching edges share nothing
    EXPECT_EQ(IntersectRects(r, {500, 500, 600, 600}), Rect{});
    EXPECT_TRUE(PointInRect(10, 20, r));
    EXPECT_FALSE(PointInRect(110, 20, r));
    EXPECT_FALSE(PointInRect(10, 70, r));
    EXPECT_TRUE(PointInRect(109, 69, r));
}

TEST(FitWindowToMonitors, AReachableTitleStripLeavesTheWindowExactlyWhereItIs) {
    const Rect cases[] = {
        {203, 113, 653, 323},
        {1180, 500, 1630, 710},  // 100 pixels of the strip on the screen, most of it off
        {-350, 0, 100, 210},     // 100 pixels at the left edge
        {100, 954, 550, 1164},   // the strip's last row just above the task bar
    };
    for (const Rect& r : cases) {
        EXPECT_EQ(Fitted(FakeWindow(r.left, r.top, RectWidth(r), RectHeight(r)), oneScreen), r)
            << r.left << ", " << r.top;
    }
}

TEST(FitWindowToMonitors, AStripShownTooLittleMovesTheWindowInsideTheMonitorsBounds) {
    // 99 pixels of the strip's width on the screen: moved left until its right edge is in.
    EXPECT_EQ(Fitted(FakeWindow(1181, 500, 450, 210), oneScreen), (Rect{830, 500, 1280, 710}));
    // The strip's lowest row under the task bar: moved up into the bounds, which leaves it
    // partly under the task bar all the same.
    EXPECT_EQ(Fitted(FakeWindow(100, 955, 450, 210), oneScreen), (Rect{100, 814, 550, 1024}));
    // Above and left of the screen.
    EXPECT_EQ(Fitted(FakeWindow(-400, -100, 450, 210), oneScreen), (Rect{0, 0, 450, 210}));
}

TEST(FitWindowToMonitors, AWindowOnARemovedMonitorGoesToTheFirstLargeEnough) {
    // Its corner lies on no monitor any more; the first one is too small for it.
    const std::vector<MonitorArea> monitors{Monitor(0, 0, 800, 600), Monitor(800, 0, 1920, 1080)};
    EXPECT_EQ(Fitted(FakeWindow(3000, 200, 1000, 700), monitors), (Rect{1720, 200, 2720, 900}));
}

TEST(FitWindowToMonitors, AWindowGoesToTheMonitorItsCornerLiesOnWhenItFits) {
    const std::vector<MonitorArea> monitors{Monitor(0, 0, 1920, 1080),
                                            Monitor(1920, 0, 1280, 1024)};
    // Strip shown over 60 pixels only, at the far right of the second monitor.
    EXPECT_EQ(Fitted(FakeWindow(3140, 100, 450, 210), monitors), (Rect{2750, 100, 3200, 310}));
}

TEST(FitWindowToMonitors, TooLargeForEveryMonitorTakesTheFirstOfALandscapeAndAPortrait) {
    // The portrait monitor is higher but not wider: it never becomes the largest.
    const std::vector<MonitorArea> monitors{Monitor(0, 0, 1920, 1080),
                                            Monitor(1920, 0, 1080, 1920)};
    EXPECT_EQ(Fitted(FakeWindow(-3000, -3000, 2500, 2000), monitors), (Rect{0, 0, 1920, 1080}));
}

TEST(FitWindowToMonitors, TheLargestMonitorIsLargerBothWaysAndTheEarlierWinsTies) {
    const std::vector<MonitorArea> monitors{Monitor(0, 0, 1024, 768), Monitor(1024, 0, 1024, 768),
                                            Monitor(2048, 0, 1600, 1200)};
    EXPECT_EQ(Fitted(FakeWindow(9000, 9000, 5000, 5000), monitors), (Rect{2048, 0, 3648, 1200}));
    const std::vector<MonitorArea> twins{Monitor(0, 0, 1024, 768), Monitor(1024, 0, 1024, 768)};
    EXPECT_EQ(Fitted(FakeWindow(9000, 9000, 5000, 5000), twins), (Rect{0, 0, 1024, 768}));
}

TEST(FitWindowToMonitors, AWindowWiderThanEveryMonitorIsNarrowedToTheLargest) {
    // Its strip is off the screens (above them); it is narrowed and set at the left edge.
    EXPECT_EQ(Fitted(FakeWindow(300, -500, 3000, 400), oneScreen), (Rect{0, 0, 1280, 400}));
    // A window that cannot be that narrow keeps its smallest width, its right edge at the
    // monitor's: the bounds are read again after the shrinking.
    EXPECT_EQ(Fitted(FakeWindow(300, -500, 3000, 400, 1500), oneScreen),
              (Rect{-220, 0, 1280, 400}));
}

TEST(FitWindowToMonitors, NoMonitorLeavesTheWindowAsItIs) {
    EXPECT_EQ(Fitted(FakeWindow(-9000, 5, 10, 10), {}), (Rect{-9000, 5, -8990, 15}));
}

TEST(CenterWindowOnDisplay, HalfTheDifferenceTruncatedTowardZero) {
    FakeWindow window(0, 0, 450, 210);
    CenterWindowOnDisplay(window, 1280, 1024);
    EXPECT_EQ(window.Bounds(), (Rect{415, 407, 865, 617}));

    FakeWindow larger(0, 0, 1285, 1031);  // differences of -5 and -7
    CenterWindowOnDisplay(larger, 1280, 1024);
    EXPECT_EQ(larger.Bounds().left, -2);
    EXPECT_EQ(larger.Bounds().top, -3);
}

}  // namespace
