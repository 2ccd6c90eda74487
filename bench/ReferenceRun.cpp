// ReferenceRun.cpp: the reference program started from the benchmark's own folder, found by
// its window class, paced by the performance counter.
#include "ReferenceRun.h"

#include "KadrelRun.h"
#include "KadrelUnderTest.h"
#include "ProcessUsage.h"

#include <cmath>

namespace bench {
namespace {

constexpr char programName[] = "kadrel_reference.exe";
constexpr char windowClass[] = "KadrelReference";

// The reference's main window, of the process with that id.
HWND WindowOf(DWORD processId) {
    for (HWND window = FindWindowExA(nullptr, nullptr, windowClass, nullptr); window;
         window = FindWindowExA(nullptr, window, windowClass, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) return window;
    }
    return nullptr;
}

}  // namespace

ReferenceRun::ReferenceRun(POINT position)
    : before_(rig::UnixProcessesNamed(programName)),
      program_(testkit::TestProgramFolder() + programName,
               std::to_string(position.x) + " " + std::to_string(position.y)) {}

ReferenceRun::~ReferenceRun() {
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    program_.WaitForExit(10000);
}

bool ReferenceRun::Ready(std::string& why) {
    if (!program_.Started()) {
        why = std::string("the reference program did not start (") + programName +
              " beside the benchmark program)";
        return false;
    }
    if (!rig::WaitUntil([&] { return (window_ = WindowOf(program_.Id())) != nullptr; }, 30000)) {
        why = "the reference program showed no window";
        return false;
    }
    unixProcess_ = rig::NewUnixProcessNamed(programName, before_, 30000);
    if (!unixProcess_) {
        why = "the reference program's Linux process was not found";
        return false;
    }
    return true;
}

std::int64_t ReferenceRun::Drive(double stepsPerSecond, double seconds,
                                 const std::function<bool()>& newDigits) {
    const double start = SecondsNow();
    std::int64_t posted = 0;
    while (true) {
        const double due = start + static_cast<double>(posted) / stepsPerSecond;
        if (due >= start + seconds) break;
        // Sleeping to the next whole millisecond, not spinning: the machine's cores are
        // what is measured. The schedule keeps the rate whatever each sleep overshoots.
        const double wait = due - SecondsNow();
        if (wait > 0) Sleep(static_cast<DWORD>(std::ceil(wait * 1000)));
        PostMessageA(window_, WM_APP, newDigits() ? 1 : 0, 0);
        ++posted;
    }
    return posted;
}

std::uint64_t ReferenceRun::UiThreadNanoseconds() const {
    return rig::MainThreadProcessorNanoseconds(unixProcess_);
}

DWORD ReferenceRun::UiThreadId() const { return GetWindowThreadProcessId(window_, nullptr); }

}  // namespace bench
