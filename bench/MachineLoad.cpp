// MachineLoad.cpp: the holder's beat and the busy processes' start.
#include "MachineLoad.h"

#include "HeldUpThread.h"

#include <string>

namespace bench {

WindowHoldUps::WindowHoldUps(HWND window, DWORD holdMs, DWORD everyMs)
    : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    holder_ = std::thread([this, window, holdMs, everyMs] {
        const DWORD runMs = everyMs > holdMs ? everyMs - holdMs : 0;
        while (WaitForSingleObject(stop_.Get(), runMs) == WAIT_TIMEOUT) {
            if (HoldUpWindowThread(window, holdMs))
                ++done_;
            else
                ++failed_;
        }
    });
}

WindowHoldUps::~WindowHoldUps() {
    SetEvent(stop_.Get());
    holder_.join();  // a hold-up under way ends first: the window thread is never left held
}

BusyProcesses::BusyProcesses(int count, double seconds) {
    const std::string program = testkit::TestProgramFolder() + "kadrel_busy.exe";
    for (int i = 0; i < count; ++i)
        processes_.push_back(
            std::make_unique<testkit::StartedProgram>(program, std::to_string(seconds)));
}

BusyProcesses::~BusyProcesses() {
    for (const auto& process : processes_)
        if (process->Started()) TerminateProcess(process->Process(), 1);
    for (const auto& process : processes_)
        process->WaitForExit(10000);
}

int BusyProcesses::Started() const {
    int started = 0;
    for (const auto& process : processes_)
        started += process->Started() && process->WaitForExit(0) == STILL_ACTIVE;
    return started;
}

int ProcessorCount() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return static_cast<int>(system.dwNumberOfProcessors);
}

}  // namespace bench
