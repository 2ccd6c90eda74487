// Status bars over the common controls' status window.
#include "StatusBar.h"

#include <commctrl.h>

namespace ui {

StatusBar::StatusBar(Control* parent) : Control(parent) {
    // The layout places the bar: it must not move or size itself.
    CreateHandle(STATUSCLASSNAMEA,
                 WS_VISIBLE | SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0,
                 {0, 0, 185, 19}, true);
}

int StatusBar::AddPanel(int width, TextAlignment alignment) {
    panels_.push_back({width, alignment, {}});
    UpdateParts();
    return PanelCount() - 1;
}

void StatusBar::SetPanelText(int index, const std::string& text) {
    panels_.at(index).text = text;
    ShowPanelText(index);
}

void StatusBar::UpdateParts() {
    std::vector<int> rightEdges;
    int right = 0;
    for (const StatusPanel& panel : panels_) {
        right += panel.width;
        rightEdges.push_back(right);
    }
    if (!rightEdges.empty()) rightEdges.back() = -1;  // the last panel reaches the bar's end
    SendMessageA(Handle(), SB_SETPARTS, rightEdges.size(),
                 reinterpret_cast<LPARAM>(rightEdges.data()));
    for (int index = 0; index < PanelCount(); ++index)
        ShowPanelText(index);
}

void StatusBar::ShowPanelText(int index) {
    // The status window centres text after one tab and right-aligns it after two.
    const StatusPanel& panel = panels_.at(index);
    std::string shown = panel.text;
    if (panel.alignment == TextAlignment::Center) shown.insert(0, "\t");
    if (panel.alignment == TextAlignment::Right) shown.insert(0, "\t\t");
    SendMessageA(Handle(), SB_SETTEXTA, WPARAM(index), reinterpret_cast<LPARAM>(shown.c_str()));
}

}  // namespace ui
