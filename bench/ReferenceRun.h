// ReferenceRun.h: the reference program (kadrel_reference.exe, built beside the benchmark
// program) as the benchmarks drive it: started, its window found, stepped by posted messages
// at a given rate as the stand-in simulator's reports step Kadrel, and its user-interface
// thread's processor time read; closed at the end.
#pragma once

#include "StartedProgram.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace bench {

class ReferenceRun {
public:
    // Its window's top-left corner at that point of the screen.
    explicit ReferenceRun(POINT position);
    // Closes the window; the program ends by force if it does not go.
    ~ReferenceRun();
    ReferenceRun(const ReferenceRun&) = delete;
    ReferenceRun& operator=(const ReferenceRun&) = delete;

    // Waits for the window and the Linux process; false, with the reason, without them.
    bool Ready(std::string& why);
    // Posts one step a report would make, stepsPerSecond times a second for that long;
    // gives the count posted. Each step changes the digits when newDigits() says so.
    std::int64_t Drive(double stepsPerSecond, double seconds,
                       const std::function<bool()>& newDigits);
    // The processor time its window's thread (the main thread) has used, in nanoseconds.
    std::uint64_t UiThreadNanoseconds() const;
    // The Windows id of that thread, as the Wine server's trace names it.
    DWORD UiThreadId() const;

private:
    std::set<int> before_;  // the Linux processes of its name before this one started
    testkit::StartedProgram program_;
    HWND window_ = nullptr;
    int unixProcess_ = 0;
};

}  // namespace bench
