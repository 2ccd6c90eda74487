// The chart as the window draws it, read back pixel by pixel from its surface: grid,
// samples, pause hatching, lines and marks, scales, resizing, and what a step repaints.
#include "FedMain.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using metertest::FedMain;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF silver = RGB(192, 192, 192);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF black = RGB(0, 0, 0);

// The grid's rows on a chart 125 rows high: lines 1 to 15 (line 0 falls below it).
bool IsGridRow125(int y) {
    static const int rows[] = {117, 108, 100, 92, 83, 75, 67, 58, 50, 42, 33, 25, 17, 8, 0};
    for (int row : rows) {
        if (row == y) return true;
    }
    return false;
}

class Chart : public testing::Test {
protected:
    Chart() {
        window.DoCreate();
        // The design's client area: a viewport of 408 x 125 between the scales.
        window.SetMinSize(0, 0);
        window.SetClientSize(442, 176);
    }

    int Width() const { return window.p.ClientWidth(); }
    int Height() const { return window.p.ClientHeight(); }

    // The first sample: two reports 200 ms apart (50 frames per second).
    void FirstSample() { window.ReportEvery(10'000'000, 200, 2); }

    // Every visible pixel of the surface against expected(x, y), x a surface column.
    void ExpectVisible(const std::function<COLORREF(int x, int y)>& expected) {
        const int first = -window.img.Left();
        int wrong = 0;
        for (int x = first; x < first + Width(); ++x) {
            for (int y = 0; y < Height(); ++y) {
                if (window.Pixel(x, y) != expected(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex
                                  << window.Pixel(x, y) << " instead of " << expected(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // The marks' numbers: "Small Fonts", 7 points, black.
    static ui::Font MarkFont() {
        return {.name = "Small Fonts", .height = ui::PointsToPixels(7), .color = ui::clBlack};
    }

    // A text as the marks' font draws it, on white.
    static std::unique_ptr<ui::Canvas> Rendered(const std::string& text) {
        const ui::Font markFont = MarkFont();
        ui::Canvas measure(1, 1);
        measure.SetFont(markFont);
        const SIZE size = measure.TextExtent(text);
        auto canvas = std::make_unique<ui::Canvas>(size.cx, size.cy);
        canvas->SetFont(markFont);
        canvas->DrawTextAt(0, 0, text);
        return canvas;
    }

    // The viewport's columns (0 at its left edge) where the visible surface shows that colour
    // in some row from top down, or with wholeColumn in every one, in order.
    std::vector<int> ViewportColumnsWith(COLORREF colour, int top = 0, bool wholeColumn = false) {
        std::vector<int> columns;
        for (int column = 0; column < Width(); ++column) {
            const int x = column - window.img.Left();
            int found = 0;
            for (int y = top; y < Height(); ++y)
                found += window.Pixel(x, y) == colour;
            if (wholeColumn ? found == Height() - top : found > 0) columns.push_back(column);
        }
        return columns;
    }

    // The surface shows text with its right edge at column right and its top at row 1.
    void ExpectTextEndingAt(int right, const std::string& text) {
        const auto expected = Rendered(text);
        const int left = right - expected->Width();
        int wrong = 0;
        for (int x = 0; x < expected->Width(); ++x) {
            for (int y = 0; y < expected->Height(); ++y)
                wrong += window.Pixel(left + x, 1 + y) != expected->Pixel(x, y);
        }
        EXPECT_EQ(wrong, 0) << "text " << text << " ending at " << right;
    }

    FedMain window;
};

TEST_F(Chart, StaysEmptyUntilTheFirstSampleWhichShowsTheGridAndOneColumn) {
    ASSERT_EQ(Width(), 408);
    ASSERT_EQ(Height(), 125);
    window.ReportAt(10'000'000);
    EXPECT_FALSE(window.graphStarted);
    EXPECT_EQ(window.img.Left(), -408);
    EXPECT_EQ(window.Pixel(600, 50), white);

    window.ReportAt(10'000'200);
    EXPECT_TRUE(window.graphStarted);
    // One pixel to the left: the drawing column stands at viewport column 408 - 5.
    EXPECT_EQ(window.img.Left(), -1);
    EXPECT_EQ(ViewportColumnsWith(red), std::vector<int>{408 - 5});
    const int x = window.Column();
    // 50 frames per second: row 125 - round(125 x 50 / 150) = 83, for both values.
    ExpectVisible([x](int px, int py) {
        if (px == x && py == 83) return red;
        if ((px == x || px == x + 1) && (py == 83 || py == 84)) return blue;
        return IsGridRow125(py) ? silver : white;
    });
}

TEST_F(Chart, MapsValuesToRowsWithTiesToEven) {
    struct Case {
        double fps;
        int height;
        int row;
    };
    const Case cases[] = {
        {60, 125, 75},   {50, 125, 83},    {150, 125, 0},
        {1000, 125, 0},  {0, 125, 125},    {25, 3, 3},  // 3 x 25 / 150 = 0.5 goes to 0
        {75, 3, 1},                                     // 1.5 goes to 2
        {10000, 400, 0}, {0.17, 125, 125},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFrameChart::RowOf(c.fps, c.height), c.row) << c.fps << " on " << c.height;

    // On the surface: a smoothed 60 on rows 75 and 76, a raw value above 150 on row 0.
    FirstSample();
    window.meter.fpsLast10 = 160;
    window.meter.fpsMoving15 = 60;
    window.DrawSample();
    const int x = window.Column();
    EXPECT_EQ(window.Pixel(x, 0), red);
    for (int y : {75, 76}) {
        EXPECT_EQ(window.Pixel(x, y), blue);
        EXPECT_EQ(window.Pixel(x + 1, y), blue);
    }
    EXPECT_EQ(window.Pixel(x, 74), white);
    EXPECT_EQ(window.Pixel(x, 77), white);
    // A raw 0 falls below the surface: only the dot shows.
    window.meter.fpsLast10 = 0;
    window.DrawSample();
    const int next = window.Column();
    EXPECT_EQ(window.Pixel(next, 124), white);
    EXPECT_EQ(window.Pixel(next, 75), blue);
}

TEST_F(Chart, PausedSamplesSitOnACheckeredSilverBand) {
    FirstSample();
    window.meter.paused = true;  // "Afficher durant les pauses" is checked: the meter goes on
    window.ReportEvery(10'000'400, 200, 2);
    const int second = window.Column();
    for (int x : {second - 1, second}) {
        for (int y = 0; y < Height(); ++y) {
            if (y == 83 || y == 84) continue;  // the dot
            const bool hatched = (y - x % 2) % 2 == 0;
            if (hatched) {
                EXPECT_EQ(window.Pixel(x, y), silver) << x << ", " << y;
            } else if (!IsGridRow125(y)) {
                EXPECT_EQ(window.Pixel(x, y), white) << x << ", " << y;
            }
        }
    }
    // Not paused any more: no band.
    window.meter.paused = false;
    window.ReportAt(10'000'800);
    EXPECT_EQ(window.Pixel(window.Column(), 1), white);
    EXPECT_EQ(window.Pixel(window.Column(), 2), white);
}

TEST_F(Chart, MarksAreNumberedFromOneOnlyOnceTheChartHasStarted) {
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.markCount, 0);
    EXPECT_EQ(window.img.Left(), -408);
    EXPECT_EQ(window.Pixel(600, 0), white);

    FirstSample();
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.markCount, 1);
    // Wine may draw neighbouring sizes of a small font alike: the font is checked as set too.
    EXPECT_EQ(window.img.GetCanvas().GetFont(), MarkFont());
    const int first = window.Column();
    for (int y = 0; y < Height(); ++y)
        EXPECT_EQ(window.Pixel(first, y), silver) << y;
    ExpectTextEndingAt(first, "1");

    // Two more presses: adjacent lines, each number left of its line over the earlier ones.
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.markCount, 3);
    EXPECT_EQ(window.Column(), first + 2);
    const int textBottom = 1 + Rendered("3")->Height();
    for (int x = first; x <= first + 2; ++x) {
        EXPECT_EQ(window.Pixel(x, 0), silver) << x;
        for (int y = textBottom; y < Height(); ++y)
            EXPECT_EQ(window.Pixel(x, y), silver) << x << ", " << y;
    }
    ExpectTextEndingAt(first + 2, "3");
}

TEST_F(Chart, UnnumberedLinesComeFromTheAlertsOnceTheChartHasStarted) {
    window.SimAlert(vsca_Closed, {});
    window.SimAlert(vsca_Sim, true);
    EXPECT_EQ(window.img.Left(), -408);

    FirstSample();
    int left = window.img.Left();
    // Each line moves the chart on by one column: count them by the moves.
    const auto linesSince = [&] {
        const int lines = left - window.img.Left();
        left = window.img.Left();
        return lines;
    };
    struct Case {
        const char* name;
        bool showPauses;
        TvscAlert alert;
        TvscVariant data;
        int lines;
    };
    const Case cases[] = {
        {"pause starts, shown", true, vsca_Pause, true, 2},
        {"pause ends, shown", true, vsca_Pause, false, 1},
        {"pause starts, not shown", false, vsca_Pause, true, 1},
        {"pause ends, not shown", false, vsca_Pause, false, 0},
        {"simulation runs", true, vsca_Sim, true, 1},
        {"simulation stops", true, vsca_Sim, false, 0},
        {"disconnected", true, vsca_Closed, {}, 1},
        {"connected", true, vsca_Opened, "FSX", 0},
        {"message", true, vsca_Message, "SIMCONNECT_RECV_ID_NULL", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.cbPause.SetChecked(c.showPauses);
        window.SimAlert(c.alert, c.data);
        EXPECT_EQ(linesSince(), c.lines);
        if (c.lines > 0) {
            for (int y = 0; y < Height(); ++y)
                EXPECT_EQ(window.Pixel(window.Column(), y), silver) << y;
        }
    }
    EXPECT_EQ(window.markCount, 0);
}

TEST_F(Chart, ScalesAreLabelledTenToOneHundredFortyOnEitherSide) {
    for (ui::Image* scale : {&window.iEch, &window.iEchD}) {
        ui::Canvas& canvas = scale->GetCanvas();
        EXPECT_EQ(canvas.GetFont().name, "Small Fonts");
        EXPECT_EQ(canvas.GetFont().height, ui::PointsToPixels(6));
        EXPECT_EQ(canvas.Width(), 17);
        EXPECT_EQ(canvas.Height(), 125);
    }
    ui::Canvas& left = window.iEch.GetCanvas();
    ui::Canvas& right = window.iEchD.GetCanvas();
    for (int x = 0; x < 17; ++x) {
        for (int y = 0; y < 125; ++y)
            ASSERT_EQ(left.Pixel(x, y), right.Pixel(x, y)) << x << ", " << y;
    }
    // Each label is centred on its grid line and ends at column 14.
    // Each label is drawn over the one below it, which shows where the next one leaves it.
    const int halfText = left.TextHeight("0") / 2;
    const auto labelArea = [&](int i) {
        const std::string label = std::to_string(10 * i);
        const int top = 125 - int(std::nearbyint(i * 1250 / 150.0)) - halfText;
        const int width = left.TextWidth(label);
        return RECT{14 - width, top, 14, top + left.TextHeight(label)};
    };
    for (int i = 1; i <= 14; ++i) {
        const std::string label = std::to_string(10 * i);
        const RECT area = labelArea(i);
        const RECT above = i < 14 ? labelArea(i + 1) : RECT{};
        ui::Canvas expected(area.right - area.left, area.bottom - area.top);
        expected.SetFont(left.GetFont());
        expected.DrawTextAt(0, 0, label);
        int wrong = 0;
        for (int x = area.left; x < area.right; ++x) {
            for (int y = std::max(0, int(area.top)); y < area.bottom; ++y) {
                if (PtInRect(&above, POINT{x, y})) continue;
                wrong += left.Pixel(x, y) != expected.Pixel(x - area.left, y - area.top);
            }
        }
        EXPECT_EQ(wrong, 0) << label;
    }
    // Nothing beyond column 14, and some ink in every label.
    int ink = 0;
    for (int y = 0; y < 125; ++y) {
        for (int x = 0; x < 17; ++x) {
            if (x >= 14) {
                EXPECT_EQ(left.Pixel(x, y), white) << x << ", " << y;
            }
            ink += left.Pixel(x, y) == black;
        }
    }
    EXPECT_GT(ink, 14 * 4);
}

TEST_F(Chart, AResizeStartsAnEmptyChartAndTheMarksNumberOn) {
    FirstSample();
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);

    window.SetClientSize(642, 276);
    ASSERT_EQ(Width(), 608);
    ASSERT_EQ(Height(), 225);
    EXPECT_EQ(window.img.GetBounds(), (ui::Bounds{-608, 0, 1216, 225}));
    EXPECT_EQ(window.Pixel(1000, 100), white);
    // The scales are labelled for the new height: 140 about row 15, 10 about row 210.
    ui::Canvas& scale = window.iEch.GetCanvas();
    EXPECT_EQ(scale.Height(), 225);
    const auto inkBetween = [&](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 17; ++x)
                ink += scale.Pixel(x, y) == black;
        }
        return ink;
    };
    const int halfText = scale.TextHeight("0") / 2;
    EXPECT_GT(inkBetween(15 - halfText, 15 + halfText + 1), 0);
    EXPECT_GT(inkBetween(210 - halfText, 210 + halfText + 1), 0);
    EXPECT_EQ(inkBetween(210 + halfText + 1, 225), 0);
    EXPECT_TRUE(window.graphStarted);
    EXPECT_EQ(window.markCount, 1);

    // The next mark: grid laid, numbered 2, at column 608 - 5 of the viewport.
    SendMessageA(window.bMarque.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(window.markCount, 2);
    const int textBottom = 1 + Rendered("2")->Height();
    EXPECT_EQ(ViewportColumnsWith(silver, textBottom, true), std::vector<int>{608 - 5});
    ExpectTextEndingAt(608 - 5 - window.img.Left(), "2");
    EXPECT_EQ(window.Pixel(100, 225 - 15), silver);  // grid line 1: round(225 x 10 / 150) = 15
}

TEST_F(Chart, TheSurfaceComesBackOncePerViewportWidth) {
    FirstSample();
    window.meter.fpsLast10 = 45;  // row 125 - round(37.5) = 87, off the grid
    // 407 further steps: the surface's end is reached, nothing copied yet.
    for (int i = 1; i <= 407; ++i)
        window.DrawSample();
    EXPECT_EQ(window.img.Left(), -408);
    const int x = 816 - 5;  // the surface's column at 408 - 5 of the viewport
    EXPECT_EQ(window.Pixel(x, 87), red);
    EXPECT_EQ(window.Pixel(x, 84), blue);
    // The next step copies the right half onto the left: the latest samples move with it,
    // under a grid laid again over the whole surface.
    window.DrawSample();
    EXPECT_EQ(window.img.Left(), -1);
    EXPECT_EQ(window.Pixel(x - 408, 87), red);
    EXPECT_EQ(window.Pixel(x - 408, 84), blue);
    EXPECT_EQ(window.Pixel(x - 408, 83), silver);
    EXPECT_EQ(window.Pixel(x, 87), white);  // the right half cleared
    EXPECT_EQ(window.Pixel(x, 84), white);
    EXPECT_EQ(window.Pixel(x, 83), silver);
    // The step's own sample, one column to the right of the copied latest one.
    EXPECT_EQ(window.Pixel(x - 408 + 1, 87), red);
}

// What one step leaves to repaint: the pixels it set and the column scrolled into view,
// whatever the width; the move of the surface's window scrolls the rest.
TEST_F(Chart, AStepRepaintsOnlyAFewColumnsWhateverTheWidth) {
    for (int clientWidth : {442, 1042}) {
        SCOPED_TRACE(clientWidth);
        window.SetClientSize(clientWidth, 176);
        // All of it on the screen: a part scrolled in from off the screen is repainted too.
        window.SetBounds(0, 0, window.Width(), window.Height());
        FirstSample();
        window.DrawSample();
        UpdateWindow(window.Handle());
        RedrawWindow(window.Handle(), nullptr, nullptr,
                     RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_VALIDATE);
        window.DrawSample();

        RECT surface{}, viewport{};
        GetUpdateRect(window.img.Handle(), &surface, FALSE);
        GetUpdateRect(window.p.Handle(), &viewport, FALSE);
        EXPECT_TRUE(IsRectEmpty(&viewport));
        EXPECT_LE(surface.right - surface.left, 8);
        EXPECT_GE(surface.left, -window.img.Left() + Width() - 8);
        uitest::PumpPending();
    }
}

// Reports that waited for the window come in one round: each is measured and drawn into the
// surface as it would have been alone, and the image moves once, when the round ends, by as
// many pixels as reports; the digits show the round's last value.
TEST_F(Chart, ReportsThatWaitedAreDrawnAsOneByOneAndShownAtOnce) {
    // Over more than a viewport's width of steps, so the surface comes back once meanwhile.
    const auto feed = [this] {
        std::int32_t now = 10'000'000;
        for (int i = 0; i < 450; ++i) {
            now += 100 + (i * 37) % 150;
            window.ReportAt(now);
        }
    };
    const auto surface = [this] {
        std::vector<COLORREF> pixels;
        for (int x = 0; x < 2 * Width(); ++x) {
            for (int y = 0; y < Height(); ++y)
                pixels.push_back(window.Pixel(x, y));
        }
        return pixels;
    };
    window.Reorg();
    const TFrameRateMeter start = window.meter;
    feed();
    const std::vector<COLORREF> oneByOne = surface();
    const int left = window.img.Left();
    const std::string digits = window.lFPS.Caption();

    window.Reorg();
    window.meter = start;
    window.lFPS.SetCaption("250");
    window.BeginAlertRound();
    feed();
    EXPECT_EQ(window.img.Left(), -Width()) << "moved before the round's end";
    EXPECT_EQ(window.lFPS.Caption(), "250") << "shown before the round's end";
    window.EndAlertRound();
    EXPECT_EQ(window.img.Left(), left);
    EXPECT_EQ(window.lFPS.Caption(), digits);
    EXPECT_TRUE(surface() == oneByOne) << "the surface differs";
}

}  // namespace
