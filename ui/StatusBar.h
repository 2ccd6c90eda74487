// The system's status bar, divided into panels of given widths (the last one takes the
// rest of the bar), each with a text placed left, centred or right.
#pragma once

#include "Control.h"
#include "Label.h"

#include <string>
#include <vector>

namespace ui {

class StatusBar : public Control {
public:
    explicit StatusBar(Control* parent);

    // Adds a panel; returns its index.
    int AddPanel(int width, TextAlignment alignment = TextAlignment::Left);
    int PanelCount() const { return int(panels_.size()); }
    const std::string& PanelText(int index) const { return panels_.at(index).text; }
    void SetPanelText(int index, const std::string& text);

private:
    struct StatusPanel {
        int width;
        TextAlignment alignment;
        std::string text;
    };

    void UpdateParts();
    void ShowPanelText(int index);

    std::vector<StatusPanel> panels_;
};

}  // namespace ui
