// The local wall-clock time, read to the millisecond. The meter times ten-frame reports
// that come a few tens of milliseconds apart, so the clock must not move in steps of the
// system timer's tick (15.6 ms on most machines): Windows 8 and later read the precise
// system time, Windows 7 the ordinary one.
#pragma once

#include <cstdint>

// One reading of the local clock, both parts from the same moment: the time of day that the
// meter times its reports with, in whole milliseconds taken straight from the system's
// time (no date-time number in between), and the date-time that the recording stamps.
struct LocalClockReading {
    std::int32_t millisecondsOfDay = 0;  // since local midnight, 0 to 86,399,999
    double moment = 0;  // days since 30 December 1899, the time of day as the fraction
};

LocalClockReading ReadLocalClock();
// The local date-time now (the moment of a reading), in whole milliseconds.
double LocalClockNow();

// The system function the clock reads the time with, for the tests to see which one it
// chose (the coarse one moves finely too under some systems, so its steps do not tell).
using AnyFunction = void (*)();
AnyFunction LocalClockSystemReader();
