// The stored text of a window's placement.
#include <gtest/gtest.h>

#include "PlacementText.h"

TEST(PlacementText, FiveNumbersJoinedByTabs) {
    EXPECT_EQ(PlacementText({203, 113, 450, 210, false}), "203\t113\t450\t210\t0");
    EXPECT_EQ(PlacementText({-1500, -20, 800, 600, true}), "-1500\t-20\t800\t600\t1");
}

TEST(PlacementText, ReadsBackWhatWasWritten) {
    for (const StoredPlacement& placement :
         {StoredPlacement{203, 113, 450, 210, false}, StoredPlacement{-1500, -20, 800, 600, true},
          StoredPlacement{0, 0, 0, 0, false}}) {
        EXPECT_EQ(ReadPlacementText(PlacementText(placement)), placement);
    }
}

TEST(PlacementText, BlankTextIsNoPlacement) {
    EXPECT_FALSE(ReadPlacementText(""));
    EXPECT_FALSE(ReadPlacementText(" \t\r\n"));
}

TEST(PlacementText, MissingOrUnreadableFieldsReadAsZero) {
    const struct {
        const char* text;
        StoredPlacement expected;
    } cases[] = {
        {"10\t20", {10, 20, 0, 0, false}},
        {"x\t20\t30\t40\t1", {0, 20, 30, 40, true}},
        {"10\t\t30\t40\t1", {10, 0, 30, 40, true}},
        {"1\t2\t3\t4\t1\t99\tplus", {1, 2, 3, 4, true}},  // fields after the fifth are ignored
        {" 7 \t-8\t9\t10\t0", {7, -8, 9, 10, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPlacementText(c.text), c.expected) << c.text;
}

TEST(PlacementText, OnlyAFifthFieldOfOneMaximizes) {
    for (const char* state : {"0", "2", "", "-1", "oui"})
        EXPECT_FALSE(ReadPlacementText(std::string("1\t2\t3\t4\t") + state)->maximized) << state;
    EXPECT_TRUE(ReadPlacementText("1\t2\t3\t4\t1")->maximized);
    EXPECT_TRUE(ReadPlacementText("1\t2\t3\t4\t 1 ")->maximized);
}
