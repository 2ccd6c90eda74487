// The prompt dialog's button row.
#include "PromptLayout.h"

#include <algorithm>

using namespace prompt_layout;

namespace {

int RowWidth(const std::vector<int>& widths) {
    int total = margin;
    for (int width : widths)
        total += width + margin;
    return total;
}

}  // namespace

int PromptWidthBudget(int displayWidth) { return displayWidth * 3 / 4; }

PromptButtonRow ArrangePromptButtons(const std::vector<int>& measuredWidths, int budget) {
    const size_t count = measuredWidths.size();
    const int widest = measuredWidths.empty()
                           ? 0
                           : *std::max_element(measuredWidths.begin(), measuredWidths.end());
    std::vector<int> widened(measuredWidths);
    for (int& width : widened)
        width = std::max(width, preferredButtonWidth);

    const std::vector<int> candidates[] = {
        widest <= preferredButtonWidth ? std::vector<int>(count, preferredButtonWidth)
                                       : std::vector<int>(),
        widest < preferredButtonWidth ? std::vector<int>(count, widest) : std::vector<int>(),
        widened,
        measuredWidths,
    };
    for (const std::vector<int>& widths : candidates) {
        if (widths.size() == count && RowWidth(widths) <= budget)
            return {true, widths, RowWidth(widths)};
    }
    return {};
}
