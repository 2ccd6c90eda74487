// The drawing canvas: every operation read back pixel by pixel.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF silver = RGB(192, 192, 192);

int CountPixels(const ui::Canvas& canvas, RECT area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += canvas.Pixel(x, y) == color;
    }
    return count;
}

TEST(Canvas, StartsWhiteAndSetsSinglePixels) {
    ui::Canvas canvas(20, 10);
    EXPECT_EQ(canvas.Width(), 20);
    EXPECT_EQ(canvas.Height(), 10);
    EXPECT_EQ(CountPixels(canvas, {0, 0, 20, 10}, white), 200);
    std::vector<RECT> changes;
    canvas.OnChange = [&](const RECT& changed) { changes.push_back(changed); };
    canvas.SetPixel(3, 4, ui::clRed);
    EXPECT_EQ(canvas.Pixel(3, 4), RGB(255, 0, 0));
    EXPECT_EQ(CountPixels(canvas, {0, 0, 20, 10}, white), 199);
    ASSERT_EQ(changes.size(), 1u);
    const RECT expected{3, 4, 4, 5};
    EXPECT_TRUE(EqualRect(&changes[0], &expected));
}

TEST(Canvas, ABatchOfChangesIsReportedOnceAsTheirUnionWhenTheOutermostBatchEnds) {
    ui::Canvas canvas(20, 10);
    std::vector<RECT> changes;
    canvas.OnChange = [&](const RECT& changed) { changes.push_back(changed); };
    {
        ui::Canvas::ChangeBatch batch(canvas);
        canvas.SetPixel(3, 4, ui::clRed);
        {
            ui::Canvas::ChangeBatch inner(canvas);
            canvas.SetPixel(5, 1, ui::clBlue);
        }
        canvas.SetPixel(4, 8, ui::clRed);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(canvas.Pixel(5, 1), RGB(0, 0, 255));  // drawn at once, only told later
    }
    ASSERT_EQ(changes.size(), 1u);
    const RECT united{3, 1, 6, 9};
    EXPECT_TRUE(EqualRect(&changes[0], &united));

    // An empty batch tells nothing; after a batch, changes are told one by one again.
    { ui::Canvas::ChangeBatch nothing(canvas); }
    canvas.SetPixel(0, 0, ui::clRed);
    canvas.SetPixel(19, 9, ui::clRed);
    EXPECT_EQ(changes.size(), 3u);
}

TEST(Canvas, LinesLeaveOutTheirEndPoint) {
    ui::Canvas canvas(20, 10);
    canvas.SetPenColor(ui::clSilver);
    canvas.MoveTo(2, 0);
    canvas.LineTo(2, 6);
    EXPECT_EQ(CountPixels(canvas, {2, 0, 3, 6}, silver), 6);
    EXPECT_EQ(canvas.Pixel(2, 6), white);
    canvas.SetPenColor(ui::clBlue);
    canvas.MoveTo(0, 8);
    canvas.LineTo(20, 8);
    EXPECT_EQ(CountPixels(canvas, {0, 8, 20, 9}, RGB(0, 0, 255)), 20);
    EXPECT_EQ(canvas.PenPosition().x, 20);
}

TEST(Canvas, FillsWithTheBrushSolidOrHatched) {
    ui::Canvas canvas(32, 32);
    canvas.SetBrushColor(ui::clMaroon);
    canvas.FillRect({4, 4, 8, 10});
    EXPECT_EQ(CountPixels(canvas, {0, 0, 32, 32}, RGB(128, 0, 0)), 24);
    EXPECT_EQ(canvas.Pixel(8, 4), white);

    // A horizontal hatch draws whole rows of its colour and leaves the rows between.
    ui::Canvas hatched(16, 16);
    hatched.SetBrushColor(ui::clSilver);
    hatched.SetBrushStyle(ui::BrushStyle::Horizontal);
    hatched.FillRect({0, 0, 16, 16});
    int silverRows = 0, whiteRows = 0;
    for (int y = 0; y < 16; ++y) {
        const int silverInRow = CountPixels(hatched, {0, y, 16, y + 1}, silver);
        EXPECT_TRUE(silverInRow == 0 || silverInRow == 16) << "row " << y;
        silverRows += silverInRow == 16;
        whiteRows += CountPixels(hatched, {0, y, 16, y + 1}, white) == 16;
    }
    EXPECT_GT(silverRows, 0);
    EXPECT_GT(whiteRows, silverRows);

    // A cross hatch: both directions; a clear brush paints nothing.
    hatched.SetBrushStyle(ui::BrushStyle::Cross);
    hatched.FillRect({0, 0, 16, 16});
    EXPECT_GT(CountPixels(hatched, {0, 0, 16, 16}, silver), 16 * silverRows);
    ui::Canvas clear(8, 8);
    clear.SetBrushStyle(ui::BrushStyle::Clear);
    clear.FillRect({0, 0, 8, 8});
    EXPECT_EQ(CountPixels(clear, {0, 0, 8, 8}, white), 64);
}

TEST(Canvas, WritesAndMeasuresTextOnTheBrushColour) {
    ui::Canvas canvas(80, 30);
    canvas.SetFont({.name = "Small Fonts", .height = ui::PointsToPixels(7), .color = ui::clBlack});
    const SIZE size = canvas.TextExtent("12");
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    EXPECT_GT(canvas.TextWidth("1234"), canvas.TextWidth("12"));

    canvas.SetBrushColor(ui::clSkyBlue);  // solid: the text's background
    canvas.DrawTextAt(10, 1, "12");
    const RECT box{10, 1, 10 + size.cx, 1 + size.cy};
    EXPECT_GT(CountPixels(canvas, box, RGB(0, 0, 0)), 0);
    EXPECT_GT(CountPixels(canvas, box, RGB(166, 202, 240)), 0);
    EXPECT_EQ(canvas.Pixel(9, 1), white);

    canvas.SetBrushStyle(ui::BrushStyle::Clear);  // transparent text
    canvas.DrawTextAt(50, 1, "12");
    EXPECT_EQ(CountPixels(canvas, {50, 1, 50 + size.cx, 1 + size.cy}, RGB(166, 202, 240)), 0);
}

TEST(Canvas, CopiesBlocksAsTheyAreOrStretched) {
    ui::Canvas source(4, 2);
    source.SetPixel(0, 0, ui::clRed);
    source.SetPixel(3, 1, ui::clBlue);
    ui::Canvas target(20, 10);
    target.Draw(5, 5, source);
    EXPECT_EQ(target.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(8, 6), RGB(0, 0, 255));

    target.CopyRect({0, 0, 8, 4}, source, {0, 0, 4, 2});
    EXPECT_EQ(CountPixels(target, {0, 0, 2, 2}, RGB(255, 0, 0)), 4);
    EXPECT_EQ(CountPixels(target, {6, 2, 8, 4}, RGB(0, 0, 255)), 4);

    // A copy within one surface, half onto half, as a scrolling chart does.
    ui::Canvas strip(8, 2);
    strip.SetPixel(5, 0, ui::clRed);
    strip.CopyRect({0, 0, 4, 2}, strip, {4, 0, 8, 2});
    EXPECT_EQ(strip.Pixel(1, 0), RGB(255, 0, 0));
}

}  // namespace
