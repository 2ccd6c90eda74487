// Window timers on a message-only window of their own.
#include "Timer.h"

#include "ErrorBoundary.h"
#include "WindowClass.h"

namespace ui {
namespace {

constexpr char timerClass[] = "UiTimer";
constexpr UINT_PTR timerId = 1;

}  // namespace

Timer::Timer() {
    static const char* const className = RegisterWindowClass(timerClass, WindowProc);
    window_ = CreateMessageOnlyWindow(className, this, "d'une minuterie");
}

Timer::~Timer() {
    if (destroyedDuringTick_) *destroyedDuringTick_ = true;
    if (window_) DestroyWindow(window_);  // also ends the timer
}

void Timer::SetInterval(UINT milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void Timer::Restart() {
    if (!window_) return;
    KillTimer(window_, timerId);
    if (enabled_ && interval_ > 0) SetTimer(window_, timerId, interval_, nullptr);
}

void Timer::Tick() {
    if (ticking_ || !OnTimer) return;
    ticking_ = true;
    bool destroyed = false;
    destroyedDuringTick_ = &destroyed;
    // The handler runs from a copy: destroying the timer must not destroy the running code.
    const std::function<void()> handler = OnTimer;
    CatchToErrorBox([&handler] {
        handler();
        return 0;
    });
    if (destroyed) return;
    destroyedDuringTick_ = nullptr;
    ticking_ = false;
}

LRESULT CALLBACK Timer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_TIMER && wParam == timerId) {
        if (timer) timer->Tick();
        return 0;
    }
    if (message == WM_NCDESTROY && timer) {
        // Destroyed by someone else (or at thread end): never destroy it a second time.
        timer->window_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace ui
