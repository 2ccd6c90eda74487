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
    window_ = CreateWindowExA(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Timer::~Timer() {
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
    KillTimer(window_, timerId);
    if (enabled_ && interval_ > 0) SetTimer(window_, timerId, interval_, nullptr);
}

void Timer::Tick() {
    if (ticking_ || !OnTimer) return;
    ticking_ = true;
    CatchToErrorBox([this] {
        OnTimer();
        return 0;
    });
    ticking_ = false;
}

LRESULT CALLBACK Timer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == timerId) {
        if (auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
            timer->Tick();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace ui
