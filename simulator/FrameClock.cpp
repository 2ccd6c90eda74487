// FrameClock.cpp: sleeping close to a deadline, then spinning to it.
#include "FrameClock.h"

#include <mmsystem.h>

namespace standin {
namespace {

// Spinning starts this long before the deadline: more than a sleep may overshoot.
constexpr double spinWithTimer = 0.0008;
constexpr double spinWithSleep = 0.0015;

// Not in older SDK headers; the flag of CreateWaitableTimerExW for a precise timer.
constexpr DWORD highResolutionTimerFlag = 0x00000002;

HANDLE CreateHighResolutionTimer() {
    using CreateTimerEx = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);
    const auto create = reinterpret_cast<CreateTimerEx>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateWaitableTimerExW")));
    if (!create) return nullptr;
    // Systems without the flag refuse it: the caller falls back to plain sleeps.
    return create(nullptr, nullptr, highResolutionTimerFlag, TIMER_ALL_ACCESS);
}

}  // namespace

FrameClock::FrameClock() : timer_(CreateHighResolutionTimer()) {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
    if (!timer_.Get()) timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
}

FrameClock::~FrameClock() {
    if (timerPeriodSet_) timeEndPeriod(1);
}

double FrameClock::Now() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) /
           static_cast<double>(frequency_.QuadPart);
}

bool FrameClock::WaitUntil(double deadline, HANDLE stop) const {
    const double spin = timer_.Get() ? spinWithTimer : spinWithSleep;
    double left = deadline - Now();
    if (left > spin) {
        if (timer_.Get()) {
            LARGE_INTEGER due;
            due.QuadPart = -static_cast<LONGLONG>((left - spin) * 1e7);  // relative, 100 ns
            SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE);
            const HANDLE waits[] = {stop, timer_.Get()};
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
                CancelWaitableTimer(timer_.Get());
                return false;
            }
        } else {
            const auto ms = static_cast<DWORD>((left - spin) * 1000);
            if (WaitForSingleObject(stop, ms) == WAIT_OBJECT_0) return false;
        }
    }
    // The last fraction: spin, giving way to other threads that are ready to run.
    while (Now() < deadline) {
        if (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) return false;
        SwitchToThread();
    }
    return WaitForSingleObject(stop, 0) != WAIT_OBJECT_0;
}

}  // namespace standin
