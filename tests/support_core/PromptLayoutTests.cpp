// The prompt dialog's row of buttons within its width budget.
#include <gtest/gtest.h>

#include "PromptLayout.h"

TEST(PromptLayout, BudgetIsThreeQuartersOfTheDisplayTruncated) {
    EXPECT_EQ(PromptWidthBudget(1024), 768);
    EXPECT_EQ(PromptWidthBudget(1366), 1024);
    EXPECT_EQ(PromptWidthBudget(1023), 767);
}

TEST(PromptLayout, FirstRuleThatFitsTheBudget) {
    const struct {
        std::vector<int> measured;
        int budget;
        std::vector<int> widths;
        int panelWidth;
    } cases[] = {
        // Narrow captions: all at the preferred width (two buttons: 8 + 83 + 83).
        {{58, 61}, 768, {75, 75}, 174},
        {{75}, 768, {75}, 91},
        // Not room for that, but for all at the widest narrow one's width.
        {{50, 60, 40}, 220, {60, 60, 60}, 212},
        // Narrow ones widened to 75, wide ones kept (3 x 83 would not hold 90).
        {{60, 70, 90}, 768, {75, 75, 90}, 272},
        // Only their own widths fit.
        {{60, 300}, 390, {60, 300}, 384},
        // Exactly at the budget still fits; a pixel less leaves the buttons as they are.
        {{60, 70, 90}, 272, {75, 75, 90}, 272},
        {{60, 70, 90}, 271, {60, 70, 90}, 252},
    };
    for (const auto& c : cases) {
        const PromptButtonRow row = ArrangePromptButtons(c.measured, c.budget);
        EXPECT_TRUE(row.fits) << c.budget;
        EXPECT_EQ(row.widths, c.widths) << c.budget;
        EXPECT_EQ(row.panelWidth, c.panelWidth) << c.budget;
    }
}

TEST(PromptLayout, ButtonsWiderThanTheBudgetDoNotFit) {
    EXPECT_FALSE(ArrangePromptButtons({400, 400}, 768).fits);
    EXPECT_FALSE(ArrangePromptButtons({60, 70, 90}, 251).fits);
}
