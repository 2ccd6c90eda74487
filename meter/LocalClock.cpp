// The local clock: the system time (precise where the system offers it, looked up at run
// time so that the program still starts on Windows 7) turned into local time.
#include "LocalClock.h"

#include "DateTime.h"

#include <windows.h>

namespace {

using SystemTimeReader = void(WINAPI*)(LPFILETIME);

SystemTimeReader FindSystemTimeReader() {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    FARPROC precise = kernel ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
    // Through void (*)(): the generic function pointer type, for a deliberate change of type.
    if (precise) return reinterpret_cast<SystemTimeReader>(reinterpret_cast<void (*)()>(precise));
    return &GetSystemTimeAsFileTime;
}

// Looked up once, at the first reading.
SystemTimeReader ChosenSystemTimeReader() {
    static const SystemTimeReader chosen = FindSystemTimeReader();
    return chosen;
}

}  // namespace

LocalClockReading ReadLocalClock() {
    FILETIME universal;
    ChosenSystemTimeReader()(&universal);
    FILETIME local;
    SYSTEMTIME parts;
    if (!FileTimeToLocalFileTime(&universal, &local) || !FileTimeToSystemTime(&local, &parts))
        GetLocalTime(&parts);
    const std::int32_t milliseconds =
        ((parts.wHour * 60 + parts.wMinute) * 60 + parts.wSecond) * 1000 + parts.wMilliseconds;
    return {milliseconds, EncodeDateTime(EncodeDate(parts.wYear, parts.wMonth, parts.wDay),
                                         milliseconds / 86'400'000.0)};
}

double LocalClockNow() { return ReadLocalClock().moment; }

AnyFunction LocalClockSystemReader() {
    return reinterpret_cast<AnyFunction>(ChosenSystemTimeReader());
}
