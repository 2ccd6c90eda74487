// StartupBench.cpp: how soon Kadrel is there. With the simulator already waiting, Kadrel is
// started as a user starts it: the time from its process's start to its main window shown,
// and from the simulator's answer (its Open call reaching the simulator, in the truth file)
// to the first value in the digits. Three starts; the middle one counts.
#include "Benchmarks.h"
#include "KadrelUnderTest.h"
#include "Statistics.h"
#include "TimeOfDay.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace bench {
namespace {

constexpr int starts = 3;
constexpr double fps = 60;

struct Start {
    double windowMs = 0;      // process start to main window shown
    double firstValueMs = 0;  // Open received by the simulator to first value shown
};

// Polls quickly: the figures are a few hundred milliseconds.
template <typename Done>
bool PollUntil(Done done, double timeoutSeconds) {
    const double until = SecondsNow() + timeoutSeconds;
    while (!done()) {
        if (SecondsNow() > until) return false;
        Sleep(2);
    }
    return true;
}

bool StartOnce(const std::string& programPath, Start& start, std::string& why) {
    standin::SimulatorProcess simulator;
    if (!StartSimulator(simulator, Script(fps, ""), true)) {
        why = "the stand-in simulator did not start";
        return false;
    }
    KadrelUnderTest kadrel(programPath);
    const double startedMs = standin::TimeOfDayMs();
    if (!kadrel.Run().WaitForWindow()) {
        why = "Kadrel showed no window";
        return false;
    }
    start.windowMs = standin::TimeOfDayMs() - startedMs;
    double firstValueAt = 0;
    if (!PollUntil(
            [&] {
                const std::string digits = kadrel.Run().Digits();
                if (digits.empty() || digits == "250") return false;
                firstValueAt = standin::TimeOfDayMs();
                return true;
            },
            60)) {
        why = "Kadrel showed no value";
        return false;
    }
    kadrel.Run().Close();
    simulator.Stop();
    for (const standin::TruthCall& call : simulator.ReadTruth().calls) {
        if (call.name == "Open") {
            start.firstValueMs = firstValueAt - call.ms;
            return true;
        }
    }
    why = "no Open call in the truth file";
    return false;
}

}  // namespace

void MeasureStartup(const std::string& programPath, Table& table) {
    std::cerr << "start-up: " << starts << " starts\n";
    std::vector<double> window, firstValue;
    for (int i = 0; i < starts; ++i) {
        Start start;
        std::string why;
        if (!StartOnce(programPath, start, why)) return table.Failed("start-up", why);
        window.push_back(start.windowMs);
        firstValue.push_back(start.firstValueMs);
    }
    auto all = [](const std::vector<double>& values) {
        std::string text;
        for (const double value : values)
            text += (text.empty() ? "" : ", ") + Fixed(value, 0);
        return text + " ms";
    };
    table.Add({"start-up: process start to main window shown", Fixed(Median(window), 0) + " ms",
               "none set", "-", "median of " + std::to_string(starts) + " starts: " + all(window)});
    // A value needs two reports: the second comes ten frames after the first.
    const double leastMs = 10 * 1000 / fps;
    table.Add({"start-up: simulator answers to first value shown, 60 fps",
               Fixed(Median(firstValue), 0) + " ms", "none set", "-",
               "median of " + std::to_string(starts) + " starts: " + all(firstValue) +
                   "; a value needs two reports, " + Fixed(leastMs, 0) + " ms apart"});
}

}  // namespace bench
