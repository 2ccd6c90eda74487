// The prompt dialog's measures (pixels) and the arrangement of its row of buttons, which
// must fit within a width budget (three quarters of the display's width).
#pragma once

#include <vector>

namespace prompt_layout {

inline constexpr int margin = 8;             // around the contents, and between buttons
inline constexpr int captionAllowance = 16;  // added to a button caption's text width
inline constexpr int preferredButtonWidth = 75;
inline constexpr int titleAllowance = 20;  // added to the dialog caption's text width
inline constexpr int iconSize = 32;
inline constexpr int wideningStep = 100;
inline constexpr int oneBlockHeight = 32;  // a message this high or less is not widened

}  // namespace prompt_layout

// The budget: three quarters of the display's width, truncated.
int PromptWidthBudget(int displayWidth);

struct PromptButtonRow {
    bool fits = false;
    std::vector<int> widths;  // the buttons' widths, when they fit
    int panelWidth = 0;       // margin + each (width + margin)
};

// Buttons measured at their captions' widths plus the allowance are laid out by the first
// rule that fits the budget: all at the preferred width; all at the widest one's width when
// that is narrower; the narrow ones widened to the preferred width; each at its own width.
PromptButtonRow ArrangePromptButtons(const std::vector<int>& measuredWidths, int budget);
