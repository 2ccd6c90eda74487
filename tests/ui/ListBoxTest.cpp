// List boxes: lines added at the end and removed from the front, selection that scrolls,
// the control's colour as the list's background, and visibility.
#include "Form.h"
#include "ListBox.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Line(i));
    return lines;
}

TEST(ListBox, KeepsLinesInTheOrderAddedAndLosesThemFromTheFront) {
    ui::Form form;
    ui::ListBox list(&form);
    EXPECT_EQ(uitest::ClassOf(list.Handle()), "ListBox");
    EXPECT_EQ(list.Count(), 0);

    EXPECT_EQ(list.AddLine("zèbre"), 0);
    EXPECT_EQ(list.AddLine("abeille"), 1);
    EXPECT_EQ(list.AddLine(""), 2);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"zèbre", "abeille", ""}));
    EXPECT_EQ(list.Line(3), "");
    EXPECT_EQ(list.Line(-1), "");

    list.DeleteFirstLine();
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"abeille", ""}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.DeleteFirstLine();  // nothing to delete: harmless
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListBox, SelectingALineScrollsItIntoView) {
    ui::Form form;
    ui::ListBox list(&form);
    list.SetBounds(0, 0, 200, 60);
    EXPECT_EQ(list.GetBounds(), (ui::Bounds{0, 0, 200, 60}));  // no rounding to whole lines
    for (int i = 0; i < 100; ++i)
        list.AddLine("ligne " + std::to_string(i));
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(list.TopIndex(), 0);

    list.SetSelectedIndex(99);
    EXPECT_EQ(list.SelectedIndex(), 99);
    EXPECT_GT(list.TopIndex(), 90);

    list.SetSelectedIndex(0);
    EXPECT_EQ(list.TopIndex(), 0);
    list.SetSelectedIndex(-1);
    EXPECT_EQ(list.SelectedIndex(), -1);
}

TEST(ListBox, PaintsItsBackgroundInItsColourAndCanBeHidden) {
    ui::Form form;
    ui::ListBox list(&form);
    list.SetBounds(0, 0, 120, 80);
    EXPECT_EQ(list.GetColor(), ui::clWindow);
    list.SetColor(ui::clSkyBlue);
    list.AddLine("ligne");

    const auto painted = uitest::PaintedBy(list);
    EXPECT_EQ(painted->Pixel(list.ClientWidth() - 3, list.ClientHeight() - 3), RGB(166, 202, 240));

    EXPECT_TRUE(list.Visible());
    list.SetVisible(false);
    EXPECT_FALSE(list.Visible());
    EXPECT_FALSE(IsWindowVisible(list.Handle()));
    list.SetVisible(true);
    EXPECT_TRUE(list.Visible());
}

}  // namespace
