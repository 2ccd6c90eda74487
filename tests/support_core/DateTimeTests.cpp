// Calendar arithmetic on date-times counted in days from 30 December 1899.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DateTime.h"

namespace {

double At(int32_t hour, int32_t minute, double second) {
    return (hour * 3600 + minute * 60 + second) / 86400;
}

}  // namespace

TEST(DateTime, KnownDays) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2009, 3, 5), 39877);
    EXPECT_EQ(EncodeDate(1, 1, 1), FirstDateTimeDay);
    EXPECT_EQ(EncodeDate(9999, 12, 31), LastDateTimeDay);

    const auto thursday = DecodeDateTime(39877 + At(9, 7, 3.25));
    ASSERT_TRUE(thursday);
    EXPECT_EQ(thursday->year, 2009);
    EXPECT_EQ(thursday->month, 3);
    EXPECT_EQ(thursday->day, 5);
    EXPECT_EQ(thursday->weekday, 5);
    EXPECT_EQ(thursday->hour, 9);
    EXPECT_EQ(thursday->minute, 7);
    EXPECT_EQ(thursday->second, 3);
    EXPECT_EQ(thursday->millisecond, 250);
}

// Walks every day of the calendar with a plain day counter and checks both directions.
TEST(DateTime, EveryDayRoundTrips) {
    int64_t expectedDay = FirstDateTimeDay;
    int32_t expectedWeekday = 2;  // 1 January 1 was a Monday
    for (int32_t year = 1; year <= 9999; ++year) {
        for (int32_t month = 1; month <= 12; ++month) {
            for (int32_t day = 1; day <= DaysInMonth(year, month); ++day) {
                ASSERT_EQ(EncodeDate(year, month, day), expectedDay) << year << '-' << month;
                const auto parts = DecodeDateTime(static_cast<double>(expectedDay));
                ASSERT_TRUE(parts);
                ASSERT_EQ(parts->year, year);
                ASSERT_EQ(parts->month, month);
                ASSERT_EQ(parts->day, day);
                ASSERT_EQ(parts->weekday, expectedWeekday) << year << '-' << month << '-' << day;
                ++expectedDay;
                expectedWeekday = expectedWeekday % 7 + 1;
            }
        }
    }
    EXPECT_EQ(expectedDay, LastDateTimeDay + 1);
}

TEST(DateTime, ValidDays) {
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
    EXPECT_TRUE(IsValidDate(2008, 2, 29));
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_FALSE(IsValidDate(2007, 2, 29));
    EXPECT_FALSE(IsValidDate(2007, 4, 31));
    EXPECT_TRUE(IsValidDate(2007, 12, 31));
    EXPECT_FALSE(IsValidDate(2007, 13, 1));
    EXPECT_FALSE(IsValidDate(2007, 0, 1));
    EXPECT_FALSE(IsValidDate(2007, 1, 0));
    EXPECT_FALSE(IsValidDate(0, 1, 1));
    EXPECT_FALSE(IsValidDate(10000, 1, 1));
}

// Before day 0 the whole part names the day and the fraction, unsigned, the time.
TEST(DateTime, NegativeMoments) {
    EXPECT_EQ(EncodeDateTime(EncodeDate(1899, 12, 29), 0.25), -1.25);
    EXPECT_EQ(EncodeDateTime(EncodeDate(2009, 3, 5), 0.25), 39877.25);

    const auto before = DecodeDateTime(-1.25);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->year, 1899);
    EXPECT_EQ(before->month, 12);
    EXPECT_EQ(before->day, 29);
    EXPECT_EQ(before->weekday, 6);
    EXPECT_EQ(before->hour, 6);

    const auto dayZeroNoon = DecodeDateTime(-0.5);
    ASSERT_TRUE(dayZeroNoon);
    EXPECT_EQ(dayZeroNoon->day, 30);
    EXPECT_EQ(dayZeroNoon->hour, 12);
}

TEST(DateTime, TimeRoundsToTheMillisecond) {
    // 14:07:33 computed in floating point may land a hair below the second.
    for (int32_t second = 0; second < 86400; second += 7) {
        const auto parts = DecodeDateTime(39877 + second / 86400.0);
        ASSERT_TRUE(parts);
        ASSERT_EQ(parts->hour * 3600 + parts->minute * 60 + parts->second, second);
        ASSERT_EQ(parts->millisecond, 0);
    }
    // A hair before midnight is the next day's midnight.
    const auto nextDay = DecodeDateTime(39877 + At(23, 59, 59.9996));
    ASSERT_TRUE(nextDay);
    EXPECT_EQ(nextDay->day, 6);
    EXPECT_EQ(nextDay->hour, 0);
    EXPECT_EQ(TimeOfDayMilliseconds(39877 + At(23, 59, 59.9996)), 0);
    EXPECT_EQ(TimeOfDayMilliseconds(-1.75), 64'800'000);
    EXPECT_EQ(TimeOfDayMilliseconds(1e300), 0);
}

TEST(DateTime, OutsideTheCalendarIsNoDate) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double moment :
         {FirstDateTimeDay - 1.0, LastDateTimeDay + 1.0, LastDateTimeDay + 0.9999999999, 1e300,
          -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(DecodeDateTime(moment)) << moment;
    EXPECT_TRUE(DecodeDateTime(FirstDateTimeDay - 0.75));  // 1 January 1 at 18:00
    EXPECT_TRUE(DecodeDateTime(LastDateTimeDay + 0.75));
    EXPECT_FALSE(TimeOfDayMilliseconds(inf));
    EXPECT_FALSE(TimeOfDayMilliseconds(std::numeric_limits<double>::quiet_NaN()));
}
