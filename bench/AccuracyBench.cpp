// AccuracyBench.cpp: how close the value Kadrel shows comes to the simulator's true rate.
// One simulator run plays every rate, steady and then with jitter; Kadrel's meter (the
// unrounded moving average and the time of its last report) is read from its memory, and
// each reading is set against the true rate over the same fifteen reports, from the truth
// file's times of the data records.
#include "Benchmarks.h"
#include "KadrelUnderTest.h"
#include "MeterReader.h"
#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

namespace bench {
namespace {

constexpr double rates[] = {30, 60, 144, 250};
constexpr double jitter = 0.2;        // each frame period varies by up to 20 %
constexpr double measureSeconds = 6;  // of steady state, per rate
constexpr double tailSeconds = 0.5;   // left out before the next rate

// A rate's stretch of the script: settling while Kadrel's fifteen values fill with the new
// rate, then the measured part.
struct Stretch {
    double fps;
    bool jittered;
    double start;  // seconds after the client's request
    double settle;
    double end;
};

std::vector<Stretch> Plan() {
    std::vector<Stretch> plan;
    double at = 0;
    for (const bool jittered : {false, true}) {
        for (const double fps : rates) {
            const double settle = 16 * 10 / fps + 1;  // sixteen reports and a second
            plan.push_back({fps, jittered, at, settle, at + settle + measureSeconds + tailSeconds});
            at = plan.back().end;
        }
    }
    return plan;
}

std::string ScriptOf(const std::vector<Stretch>& plan) {
    std::string steps;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].jittered && (i == 0 || !plan[i - 1].jittered))
            steps += "jitter " + Fixed(jitter, 2) + " seed 7\n";
        if (i > 0) steps += "fps " + Fixed(plan[i].fps, 0) + "\n";
        steps += "wait " + Fixed(plan[i].end - plan[i].start, 3) + "\n";
    }
    return Script(plan.front().fps, steps);
}

struct Reading {
    std::int32_t lastTickMs;
    double shown;
};

struct Report {
    std::uint64_t frame;
    double ms;
};

// The true moving average over the fifteen reports ending with report k.
double TrueAverage(const std::vector<Report>& reports, std::size_t k) {
    double sum = 0;
    for (std::size_t j = k - 14; j <= k; ++j)
        sum += 1000.0 * static_cast<double>(reports[j].frame - reports[j - 1].frame) /
               (reports[j].ms - reports[j - 1].ms);
    return sum / 15;
}

}  // namespace

void MeasureAccuracy(const std::string& programPath, Table& table) {
    const std::vector<Stretch> plan = Plan();
    standin::SimulatorProcess simulator;
    if (!StartSimulator(simulator, ScriptOf(plan), true))
        return table.Failed("accuracy", "the stand-in simulator did not start");
    KadrelUnderTest kadrel(programPath);
    std::string why;
    if (!kadrel.WaitUntilConnected(why)) return table.Failed("accuracy", why);
    rig::MeterReader meter(kadrel.Run().Process(), programPath);
    if (!meter.Usable()) return table.Failed("accuracy", "Kadrel.exe has no symbol table");

    std::cerr << "accuracy: " << Fixed(plan.back().end, 0) << " s of readings\n";
    std::vector<Reading> readings;
    const double until = SecondsNow() + plan.back().end + 2;
    while (SecondsNow() < until) {
        if (const auto state = meter.Read()) {
            if (readings.empty() || readings.back().lastTickMs != state->lastTickMs)
                readings.push_back({state->lastTickMs, state->fpsMoving15});
        }
        Sleep(20);
    }
    kadrel.Run().Close();
    simulator.Stop();

    std::vector<Report> reports;
    for (const standin::TruthData& data : simulator.ReadTruth().data)
        if (data.defineId == 94) reports.push_back({data.frame, data.ms});
    if (reports.size() < 32) return table.Failed("accuracy", "too few reports in the truth file");
    // The script's time 0 (the client's request): ten frames before the first report.
    const double zeroMs = reports.front().ms - 10 * 1000 / plan.front().fps;

    for (const Stretch& stretch : plan) {
        const std::string what = "accuracy, " + Fixed(stretch.fps, 0) + " fps" +
                                 (stretch.jittered ? ", jitter 20 %" : ", steady");
        std::vector<double> errors;
        for (const Reading& reading : readings) {
            // The report Kadrel last took: the latest one sent by the time it was received
            // (its clock keeps whole milliseconds).
            const auto after =
                std::upper_bound(reports.begin(), reports.end(), reading.lastTickMs + 1.0,
                                 [](double ms, const Report& report) { return ms < report.ms; });
            const auto k = static_cast<std::size_t>(after - reports.begin());
            if (k < 16) continue;
            const double sentMs = reports[k - 1].ms;
            if (sentMs < zeroMs + (stretch.start + stretch.settle) * 1000 ||
                sentMs > zeroMs + (stretch.end - tailSeconds) * 1000)
                continue;
            const double truth = TrueAverage(reports, k - 1);
            errors.push_back(std::abs(reading.shown - truth) / truth * 100);
        }
        if (errors.size() < 5) {
            table.Failed(what, "only " + std::to_string(errors.size()) + " readings");
            continue;
        }
        double sum = 0;
        for (const double error : errors)
            sum += error;
        const double p95 = Percentile(errors, 0.95);
        // One millisecond of clock error over the fifteen reports' span of 150 frames.
        const double clockBound = stretch.fps / 150000 * 100;
        table.Add({what, Fixed(p95, 3) + " % (95th percentile)", "<= 0.5 %", AtMost(p95, 0.5),
                   "mean " + Fixed(sum / errors.size(), 3) + " %, max " +
                       Fixed(*std::max_element(errors.begin(), errors.end()), 3) + " %, " +
                       std::to_string(errors.size()) + " readings; 1 ms clock bound " +
                       Fixed(clockBound, 3) + " %"});
    }
}

}  // namespace bench
