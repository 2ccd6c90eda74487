// FrameLoop.h: the stand-in simulator's frame thread. It produces the visual frames on
// absolute deadlines (deadline k = start + the sum of the first k periods, so the rate never
// drifts), at a rate that the scenario or the demo window sets, with optional seeded
// jitter and hitches, and plays the scenario between frames. A hitch replaces one period
// in that sum, so the frames after it keep the rate from its end, with no catch-up.
#pragma once

#include "FrameClock.h"
#include "Scenario.h"
#include "Simulator.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace standin {

class FrameLoop {
public:
    // onQuit runs on the frame thread at the scenario's quit, after the last frame; it
    // starts the clean stop.
    FrameLoop(Simulator& simulator, Scenario scenario, std::function<void()> onQuit);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void Start();
    // Ends the thread; frames stop at once.
    void Stop();

    // The rate from now on (ends a ramp under way); frames per second, 1 to highestFrameRate.
    void SetRate(double framesPerSecond);
    double Rate();
    // The scenario's current command as written, or empty when it has ended.
    std::string CurrentStep();

    static constexpr double defaultRate = 60;

private:
    enum class Blocked { No, Wait, Freeze, AwaitClient };

    void Run();
    // Plays commands until one must wait. now: the clock's time.
    void PlayScenario(double now);
    // Plays one command; true when the scenario has to wait before the next.
    bool Play(const Step& step, double now);
    bool StillBlocked(double now);
    double RateAt(double time);
    double NextPeriod(double time);
    void Hitch(double milliseconds, DWORD every);

    Simulator& simulator_;
    Scenario scenario_;
    std::function<void()> onQuit_;
    FrameClock clock_;
    ScopedHandle stop_;
    std::thread thread_;

    std::mutex mutex_;  // the rate, the ramp and the current step, shared with the window
    double rate_ = defaultRate;
    bool ramping_ = false;
    double rampFrom_ = 0, rampTo_ = 0, rampStart_ = 0, rampSeconds_ = 0;
    std::size_t next_ = 0;  // index of the next command
    std::string currentStep_;

    // Frame thread only.
    double lastDeadline_ = 0;  // of the last frame produced (or the start)
    double deadline_ = 0;      // of the frame under way
    double hitchSeconds_ = 0;
    DWORD hitchEvery_ = 0;     // 0: no repeated hitch
    DWORD framesToHitch_ = 0;  // periods still to choose until the next long one
    Blocked blocked_ = Blocked::No;
    double blockedUntil_ = 0;
    double jitter_ = 0;
    std::mt19937 random_;
    bool quitting_ = false;
};

}  // namespace standin
