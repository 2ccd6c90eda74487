// The user's separators come from the locale settings, read afresh on every call.
#include <gtest/gtest.h>

#include <windows.h>

#include "NumberText.h"
#include "TestRegistry.h"

namespace {

TEST(UserNumberSeparators, FollowTheUsersLocaleSettingsAtOnce) {
    const char* const thousandsSeparators[] = {"'", "\xA0", ".", " ", ","};
    UserLocaleOverride decimalComma(LOCALE_SDECIMAL, ",");
    for (const char* separator : thousandsSeparators) {
        UserLocaleOverride thousands(LOCALE_STHOUSAND, separator);
        const NumberSeparators separators = UserNumberSeparators();
        EXPECT_EQ(separators.thousands, separator);
        EXPECT_EQ(separators.decimal, ",");
    }
}

TEST(UserNumberSeparators, GroupTheUsersNumbersByThree) {
    UserLocaleOverride apostrophe(LOCALE_STHOUSAND, "'");
    UserLocaleOverride decimalDot(LOCALE_SDECIMAL, ".");
    EXPECT_EQ(NumText(Value::Real(1234567.5), ' ', ShowZero, 0.1, Grouped, NoSign), "1'234'567.5");
}

}  // namespace
