// TimeOfDay.h: the local time of day in milliseconds since midnight, as precisely as the
// system gives it: GetSystemTimePreciseAsFileTime (Windows 8 and later, looked up at run
// time) else GetSystemTimeAsFileTime. The stand-in simulator's truth file and the tests that
// read it share this clock.
#pragma once

#include <windows.h>

namespace standin {

inline double TimeOfDayMs() {
    using PreciseTime = void(WINAPI*)(LPFILETIME);
    static const PreciseTime precise = reinterpret_cast<PreciseTime>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME utc{};
    if (precise) {
        precise(&utc);
    } else {
        GetSystemTimeAsFileTime(&utc);
    }
    FILETIME local{};
    FileTimeToLocalFileTime(&utc, &local);
    ULARGE_INTEGER ticks{};  // 100-ns units
    ticks.LowPart = local.dwLowDateTime;
    ticks.HighPart = local.dwHighDateTime;
    constexpr ULONGLONG ticksPerDay = 864000000000ULL;
    return static_cast<double>(ticks.QuadPart % ticksPerDay) / 10000.0;
}

}  // namespace standin
