// FrameLoop.cpp: frames on deadlines, and the scenario played between them.
#include "FrameLoop.h"

#include <algorithm>

namespace standin {
namespace {

// When the thread itself falls this far behind (the machine stalled it), the deadlines
// start again from now rather than firing the missed frames all at once.
constexpr double longestCatchUp = 1.0;

}  // namespace

FrameLoop::FrameLoop(Simulator& simulator, Scenario scenario, std::function<void()> onQuit)
    : simulator_(simulator),
      scenario_(std::move(scenario)),
      onQuit_(std::move(onQuit)),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

FrameLoop::~FrameLoop() { Stop(); }

void FrameLoop::Start() {
    thread_ = std::thread([this] { Run(); });
}

void FrameLoop::Stop() {
    SetEvent(stop_.Get());
    if (thread_.joinable()) thread_.join();
}

void FrameLoop::SetRate(double framesPerSecond) {
    std::lock_guard lock(mutex_);
    rate_ = std::clamp(framesPerSecond, 1.0, highestFrameRate);
    ramping_ = false;
}

double FrameLoop::Rate() {
    std::lock_guard lock(mutex_);
    return rate_;
}

std::string FrameLoop::CurrentStep() {
    std::lock_guard lock(mutex_);
    return currentStep_;
}

double FrameLoop::RateAt(double time) {
    std::lock_guard lock(mutex_);
    if (ramping_) {
        const double done = rampSeconds_ > 0 ? (time - rampStart_) / rampSeconds_ : 1;
        if (done >= 1) {
            ramping_ = false;
            rate_ = rampTo_;
        } else {
            rate_ = rampFrom_ + (rampTo_ - rampFrom_) * std::max(done, 0.0);
        }
    }
    return rate_;
}

double FrameLoop::NextPeriod(double time) {
    if (hitchEvery_ != 0 && --framesToHitch_ == 0) {
        framesToHitch_ = hitchEvery_;
        return hitchSeconds_;
    }
    double period = 1 / RateAt(time);
    if (jitter_ > 0) {
        // The generator's raw output is the same on every system for a given seed.
        const double unit = static_cast<double>(random_()) / 4294967296.0;  // [0, 1)
        period *= 1 + jitter_ * (2 * unit - 1);
    }
    return period;
}

// The frame under way lasts that long from the frame before; with every, so does one
// frame in every, the frame under way being the first of them.
void FrameLoop::Hitch(double milliseconds, DWORD every) {
    if (milliseconds == 0) {
        hitchEvery_ = 0;
        return;
    }
    const double seconds = milliseconds / 1000;
    if (every == 1 || every == 0) deadline_ = lastDeadline_ + seconds;
    if (every == 0) return;  // a repeated hitch under way goes on
    hitchSeconds_ = seconds;
    hitchEvery_ = every;
    framesToHitch_ = every == 1 ? 1 : every - 1;
}

void FrameLoop::Run() {
    deadline_ = lastDeadline_ = clock_.Now();  // the first frame at once
    while (true) {
        PlayScenario(clock_.Now());
        if (quitting_) return;
        if (blocked_ == Blocked::Freeze) {
            // A stalled simulator: no frame until the stall ends, then on from there.
            if (!clock_.WaitUntil(blockedUntil_, stop_.Get())) return;
            deadline_ = std::max(deadline_, blockedUntil_);
            continue;
        }
        // Wake for the next frame, or earlier when the scenario's wait ends first.
        const bool scenarioFirst = blocked_ == Blocked::Wait && blockedUntil_ < deadline_;
        if (!clock_.WaitUntil(scenarioFirst ? blockedUntil_ : deadline_, stop_.Get())) return;
        if (scenarioFirst) continue;

        simulator_.ProduceFrame(clock_.Now());
        lastDeadline_ = deadline_;
        deadline_ += NextPeriod(deadline_);
        const double now = clock_.Now();
        if (now - deadline_ > longestCatchUp) deadline_ = now;
    }
}

bool FrameLoop::StillBlocked(double now) {
    switch (blocked_) {
        case Blocked::No:
            return false;
        case Blocked::Wait:
        case Blocked::Freeze:
            return now < blockedUntil_;
        case Blocked::AwaitClient:
            return !simulator_.HasFrameRequest();
    }
    return false;
}

void FrameLoop::PlayScenario(double now) {
    if (StillBlocked(now)) return;
    blocked_ = Blocked::No;
    // At most one pass over the script per call, so that a script without any wait that
    // repeats itself still lets frames through.
    for (std::size_t played = 0; played < scenario_.steps.size(); ++played) {
        const Step* step = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= scenario_.steps.size()) {
                currentStep_.clear();
                return;
            }
            step = &scenario_.steps[next_++];
            currentStep_ = step->text;
        }
        if (Play(*step, now) || quitting_) return;
    }
}

bool FrameLoop::Play(const Step& step, double now) {
    auto waitFor = [&](Blocked kind, double seconds) {
        blocked_ = kind;
        blockedUntil_ = now + seconds;
        return true;
    };
    switch (step.command) {
        case Command::Fps:
            SetRate(step.numbers[0]);
            return false;
        case Command::Ramp: {
            std::lock_guard lock(mutex_);
            ramping_ = true;
            rampFrom_ = step.numbers[0];
            rampTo_ = step.numbers[1];
            rampStart_ = now;
            rampSeconds_ = step.numbers[2];
            rate_ = rampFrom_;
        }
            return waitFor(Blocked::Wait, step.numbers[2]);
        case Command::Jitter:
            jitter_ = step.numbers[0];
            random_.seed(step.Number(1));
            return false;
        case Command::Wait:
            return waitFor(Blocked::Wait, step.numbers[0]);
        case Command::Freeze:
            return waitFor(Blocked::Freeze, step.numbers[0]);
        case Command::Hitch:
            Hitch(step.numbers[0], step.Number(1));
            return false;
        case Command::AwaitClient:
            if (simulator_.HasFrameRequest()) return false;
            blocked_ = Blocked::AwaitClient;
            return true;
        case Command::Pause:
            simulator_.SetPaused(step.numbers[0] != 0);
            return false;
        case Command::Sim:
            simulator_.SetSimRunning(step.numbers[0] != 0);
            return false;
        case Command::View:
            simulator_.SendSystemEvent(SystemEvent::View, step.Number(0));
            return false;
        case Command::Event:
            if (step.name.empty()) {
                simulator_.SendEventToAll(step.Number(0), step.Number(1));
            } else {
                simulator_.SendSystemEvent(SystemEventByName(step.name), step.Number(0));
            }
            return false;
        case Command::Exception:
            simulator_.SendToAll(ExceptionRecord(step.Number(0), step.Number(1), step.Number(2)));
            return false;
        case Command::Record:
            simulator_.SendToAll(BlankRecord(step.Number(0)));
            return false;
        case Command::Raw:
            simulator_.SendToAll(step.bytes);
            return false;
        case Command::Quit:
            // No frame after this; the clean stop sends the QUIT records.
            quitting_ = true;
            if (onQuit_) onQuit_();
            return true;
        case Command::Repeat: {
            std::lock_guard lock(mutex_);
            next_ = 0;
        }
            return false;
    }
    return false;
}

}  // namespace standin
