// MachineLoad.h: a busy machine made on purpose, for the measures that must hold on one.
// Kadrel's window thread held up from outside at a steady beat (as a machine the simulator
// keeps busy, a slow disk or paging hold it up), and busy processes beside Kadrel, each a
// loop on one processor. Both end with their holder.
#pragma once

#include "StartedProgram.h"
#include "win/ScopedHandle.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace bench {

// A thread of the benchmark's own that suspends the thread owning the window for holdMs,
// then lets it run for the rest of everyMs, over and over, until destroyed.
class WindowHoldUps {
public:
    WindowHoldUps(HWND window, DWORD holdMs, DWORD everyMs);
    ~WindowHoldUps();
    WindowHoldUps(const WindowHoldUps&) = delete;
    WindowHoldUps& operator=(const WindowHoldUps&) = delete;

    int Done() const { return done_; }      // hold-ups made
    int Failed() const { return failed_; }  // hold-ups the system refused

private:
    ScopedHandle stop_;
    std::atomic<int> done_{0};
    std::atomic<int> failed_{0};
    std::thread holder_;
};

// count processes of kadrel_busy.exe (beside the benchmark's program), each ending by itself
// after the seconds given, or when this is destroyed, whichever comes first.
class BusyProcesses {
public:
    BusyProcesses(int count, double seconds);
    ~BusyProcesses();  // ends those still running, and waits for their end
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

    int Started() const;

private:
    std::vector<std::unique_ptr<testkit::StartedProgram>> processes_;
};

// The processors the system runs programs on.
int ProcessorCount();

}  // namespace bench
