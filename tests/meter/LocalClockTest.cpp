// The local clock: the local wall-clock time, moving in steps of a millisecond rather than
// of the system timer's tick.
#include "DateTime.h"
#include "LocalClock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LocalClock, ReadsTheLocalTimeOfDay) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    const double now = LocalClockNow();
    SYSTEMTIME after;
    GetLocalTime(&after);

    const auto parts = DecodeDateTime(now);
    ASSERT_TRUE(parts.has_value());
    // Between the two readings of the system (a second apart at most, even on a busy machine).
    const auto moment = [](const SYSTEMTIME& t) {
        return EncodeDate(t.wYear, t.wMonth, t.wDay) +
               (((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000.0 + t.wMilliseconds) /
                   86'400'000;
    };
    const double second = 1.0 / 86'400;
    EXPECT_GE(now, moment(before) - second);
    EXPECT_LE(now, moment(after) + second);
    // In whole milliseconds.
    const double milliseconds = (now - std::floor(now)) * 86'400'000;
    EXPECT_NEAR(milliseconds, std::round(milliseconds), 1e-3);
}

TEST(LocalClock, GivesTheMeterTheTimeOfDayOfItsDateTime) {
    // The meter's milliseconds come straight from the system's time and the recording's
    // date-time from the same reading: both name the same millisecond of the day.
    for (int i = 0; i < 1000; ++i) {
        const LocalClockReading reading = ReadLocalClock();
        ASSERT_GE(reading.millisecondsOfDay, 0);
        ASSERT_LT(reading.millisecondsOfDay, 86'400'000);
        ASSERT_EQ(TimeOfDayMilliseconds(reading.moment), reading.millisecondsOfDay);
    }
}

TEST(LocalClock, MovesByTheMillisecond) {
    // Read it over and over: some step between two different readings is a millisecond
    // or two, where a clock of the timer's tick would move by 15 or 16.
    // Compared in whole milliseconds, as the meter reads it: the 32-bit build's x87
    // arithmetic may hold one reading with more precision than the other.
    const DWORD start = GetTickCount();
    std::int32_t previous = TimeOfDayMilliseconds(LocalClockNow()).value_or(-1);
    std::int32_t smallestStep = 1'000'000;
    while (GetTickCount() - start < 3000 && smallestStep > 2) {
        const std::int32_t now = TimeOfDayMilliseconds(LocalClockNow()).value_or(-1);
        if (now > previous) smallestStep = std::min(smallestStep, now - previous);
        previous = now;
    }
    EXPECT_LE(smallestStep, 2);
}

// Wine's ordinary system time moves by the tenth of a microsecond as well, so the steps
// above would not see the clock fall back to it: the function chosen is checked itself.
TEST(LocalClock, ReadsThePreciseSystemTimeWhereTheSystemHasIt) {
    const FARPROC precise =
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemTimePreciseAsFileTime");
    ASSERT_NE(precise, nullptr) << "every system the tests run on has it";
    EXPECT_EQ(LocalClockSystemReader(), reinterpret_cast<AnyFunction>(precise));
}

}  // namespace
