// Labels as they paint: colours, centring and transparency, read back from WM_PRINTCLIENT.
#include "Form.h"
#include "Label.h"
#include "Panel.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr COLORREF skyBlue = RGB(166, 202, 240);
constexpr COLORREF maroon = RGB(128, 0, 0);

// The box around the pixels that differ from the background.
RECT InkBox(const ui::Canvas& surface, COLORREF background) {
    RECT box{surface.Width(), surface.Height(), -1, -1};
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.Pixel(x, y) == background) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box;
}

int CountColor(const ui::Canvas& surface, COLORREF color) {
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) == color;
    }
    return count;
}

TEST(Label, PaintsItsTextCentredInItsColours) {
    ui::Form form;
    ui::Label label(&form);
    label.SetBounds(0, 0, 100, 40);
    label.SetCaption("250");
    label.SetColor(ui::clSkyBlue);
    label.SetFont({.name = "Quartz",
                   .height = 24,
                   .bold = true,
                   .color = ui::clMaroon,
                   .charset = ANSI_CHARSET});
    label.SetAlignment(ui::TextAlignment::Center);
    label.SetLayout(ui::TextLayout::Center);

    const auto painted = uitest::PaintedBy(label);
    EXPECT_EQ(painted->Pixel(0, 0), skyBlue);
    EXPECT_EQ(painted->Pixel(99, 39), skyBlue);
    EXPECT_GT(CountColor(*painted, maroon), 20);
    const RECT ink = InkBox(*painted, skyBlue);
    // The text's box is centred, give or take the glyphs' side bearings.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 4);

    label.SetAlignment(ui::TextAlignment::Left);
    label.SetLayout(ui::TextLayout::Top);
    const RECT topLeft = InkBox(*uitest::PaintedBy(label), skyBlue);
    EXPECT_LT(topLeft.left, 5);
    EXPECT_LT(topLeft.top, ink.top);
}

TEST(Label, TransparentLabelShowsItsParentsColour) {
    ui::Form form;
    ui::Panel panel(&form);
    panel.SetBounds(0, 0, 200, 100);
    panel.SetColor(ui::clRed);
    ui::Label label(&panel);
    label.SetBounds(20, 20, 60, 20);
    label.SetColor(ui::clSkyBlue);
    label.SetCaption("FPS :");
    label.SetTransparent(true);
    const auto painted = uitest::PaintedBy(label);
    EXPECT_EQ(painted->Pixel(59, 19), RGB(255, 0, 0));
    EXPECT_EQ(CountColor(*painted, skyBlue), 0);

    // Not transparent, with no colour of its own: the parent's colour all the same.
    ui::Label plain(&panel);
    EXPECT_EQ(uitest::PaintedBy(plain)->Pixel(0, 0), RGB(255, 0, 0));
}

TEST(Label, WordWrapBreaksLinesAtTheWidthAndAutoSizeTakesTheirHeight) {
    ui::Form form;
    ui::Label label(&form);
    label.SetBounds(8, 8, 400, 13);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetCaption("Court");
    const int oneLine = label.Height();
    EXPECT_GT(oneLine, 8);
    EXPECT_EQ(label.Width(), 400);  // a wrapping label keeps its width

    const std::string longText =
        "Attention, ce fichier va exécuter certaines opérations, et ce message est bien plus "
        "long que la largeur de l'étiquette, qui le coupe donc en plusieurs lignes.";
    label.SetCaption(longText);
    EXPECT_EQ(label.Width(), 400);
    EXPECT_GE(label.Height(), 2 * oneLine);
    const int twoOrMore = label.Height();
    label.SetBounds(8, 8, 200, label.Height());
    label.SetCaption("Ok");
    label.SetCaption(longText);  // measured anew at the new width
    EXPECT_GT(label.Height(), twoOrMore);

    // Without wrapping, the label takes the width and height of its text, line breaks kept.
    label.SetWordWrap(false);
    label.SetCaption("un\r\ndeux\r\ntrois");
    EXPECT_EQ(label.Height(), 3 * oneLine);
    EXPECT_LT(label.Width(), 100);
    label.SetCaption("");
    EXPECT_EQ(label.Height(), oneLine);  // an empty label is one line high
}

TEST(Label, WithoutAutoSizeKeepsItsBounds) {
    ui::Form form;
    ui::Label label(&form);
    label.SetBounds(48, 8, 456, 41);
    label.SetWordWrap(true);
    label.SetCaption("Un titre assez long pour tenir sur deux lignes peut-être, ou pas du tout");
    EXPECT_EQ(label.GetBounds(), (ui::Bounds{48, 8, 456, 41}));
}

// The pixels of that colour the label shows on the screen.
int CountShown(const ui::Label& label, COLORREF color) {
    ui::Canvas shown(label.ClientWidth(), label.ClientHeight());
    ui::WindowDc screen(label.Handle());
    BitBlt(shown.Handle(), 0, 0, shown.Width(), shown.Height(), screen.Get(), 0, 0, SRCCOPY);
    return CountColor(shown, color);
}

TEST(Label, KnowsEachNewTextAndShowsItAtOnce) {
    ui::Form form;
    form.SetClientSize(200, 60);
    form.SetAlwaysOnTop(true);
    ui::Label label(&form);
    label.SetBounds(10, 10, 100, 30);
    label.SetColor(ui::clSkyBlue);
    label.SetFont({.height = 24, .bold = true, .color = ui::clMaroon});
    label.SetCaption("1");
    form.Show();
    uitest::PumpPending();
    ASSERT_FALSE(GetUpdateRect(label.Handle(), nullptr, FALSE));
    const int inkOfOne = CountShown(label, maroon);

    // Set through the system, as a program from outside may: the object knows it too.
    SetWindowTextA(label.Handle(), "888");
    EXPECT_EQ(label.Caption(), "888");
    // Painted within the change, not left for a WM_PAINT to come.
    EXPECT_FALSE(GetUpdateRect(label.Handle(), nullptr, FALSE));
    EXPECT_GT(CountShown(label, maroon), 2 * inkOfOne);
}

TEST(Label, AResizedLabelRepaintsAllOfItself) {
    ui::Form form;
    form.SetClientSize(400, 100);
    ui::Label label(&form);
    label.SetBounds(10, 10, 100, 30);
    label.SetAlignment(ui::TextAlignment::Center);
    label.SetCaption("250");
    form.Show();
    UpdateWindow(form.Handle());
    UpdateWindow(label.Handle());
    ValidateRect(label.Handle(), nullptr);

    // Centred text moves when the label widens: the old part must be painted again too.
    label.SetBounds(10, 10, 200, 30);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(label.Handle(), &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, 200);
    EXPECT_EQ(update.bottom, 30);
}

}  // namespace
