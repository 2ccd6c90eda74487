// FrameClock.h: the stand-in simulator's clock and its waits for frame deadlines.
//
// Time comes from the performance counter. A wait sleeps until shortly before the deadline
// on a high-resolution waitable timer where the system has one (Windows 10 1803 and later,
// found at run time), else with the system timer set to 1 ms, and spins the last fraction.
#pragma once

#include "win/ScopedHandle.h"

#include <windows.h>

namespace standin {

class FrameClock {
public:
    FrameClock();
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // Seconds since the clock was made.
    double Now() const;

    // Returns at the deadline (seconds on this clock), or false as soon as stop is signalled.
    bool WaitUntil(double deadline, HANDLE stop) const;

private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
    ScopedHandle timer_;  // high-resolution timer, or null
    bool timerPeriodSet_ = false;
};

}  // namespace standin
