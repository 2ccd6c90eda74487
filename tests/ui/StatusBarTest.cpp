// Status bar panels: widths as the status window reports its parts, and texts.
#include "Form.h"
#include "StatusBar.h"
#include "TestWindows.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> PartRightEdges(const ui::StatusBar& bar) {
    std::vector<int> edges(int(SendMessageA(bar.Handle(), SB_GETPARTS, 0, 0)));
    SendMessageA(bar.Handle(), SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    return edges;
}

std::string ShownText(const ui::StatusBar& bar, int panel) {
    char text[256] = {};
    SendMessageA(bar.Handle(), SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(StatusBar, PanelsHaveTheirWidthsAndTheLastTakesTheRest) {
    ui::Form form;
    form.SetClientSize(442, 176);
    ui::StatusBar bar(&form);
    bar.SetBounds(0, 157, 442, 19);
    bar.SetAlign(ui::Align::Bottom);
    bar.AddPanel(240, ui::TextAlignment::Center);
    bar.AddPanel(50, ui::TextAlignment::Center);
    EXPECT_EQ(PartRightEdges(bar), (std::vector<int>{240, -1}));
    EXPECT_EQ(bar.GetBounds(), (ui::Bounds{0, 157, 442, 19}));

    // A third panel: the second now ends at its own width.
    bar.AddPanel(30);
    EXPECT_EQ(PartRightEdges(bar), (std::vector<int>{240, 290, -1}));
}

TEST(StatusBar, PanelTextsAreShownCentredOrAsTheyAre) {
    ui::Form form;
    ui::StatusBar bar(&form);
    bar.AddPanel(240, ui::TextAlignment::Center);
    bar.AddPanel(50, ui::TextAlignment::Left);
    bar.SetPanelText(0, " SimConnect pas trouvé");
    bar.SetPanelText(1, " Déconnecté");
    EXPECT_EQ(bar.PanelText(0), " SimConnect pas trouvé");
    EXPECT_EQ(ShownText(bar, 0), "\t SimConnect pas trouvé");  // a leading tab centres it
    EXPECT_EQ(ShownText(bar, 1), " Déconnecté");
}

}  // namespace
