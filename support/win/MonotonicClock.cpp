// The performance counter in microseconds.
#include "win/MonotonicClock.h"

#include <windows.h>

namespace {

std::int64_t CounterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);  // never fails since Windows XP
    return frequency.QuadPart;
}

}  // namespace

std::int64_t MonotonicMicroseconds() {
    static const std::int64_t frequency = CounterFrequency();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    // Whole seconds and the rest apart: ticks times a million would overflow 64 bits after
    // about ten days of uptime at a 10 MHz counter, within an hour at a processor's rate.
    const std::int64_t seconds = counter.QuadPart / frequency;
    const std::int64_t rest = counter.QuadPart % frequency;
    return seconds * 1'000'000 + rest * 1'000'000 / frequency;
}
