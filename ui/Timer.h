// A window timer: while enabled, raises OnTimer every interval milliseconds on the
// user-interface thread. It starts disabled. A tick that comes while the previous
// handler is still running (say, inside a message box it shows) is skipped.
//
// The handler may destroy the timer, even from inside a modal loop it runs (an error box,
// say): the tick then touches nothing of the timer on its way out.
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    UINT Interval() const { return interval_; }
    void SetInterval(UINT milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Restart();
    void Tick();

    HWND window_ = nullptr;
    UINT interval_ = 1000;
    bool enabled_ = false;
    bool ticking_ = false;
    // While a tick runs: the tick's own flag, set when the timer is destroyed under it.
    bool* destroyedDuringTick_ = nullptr;
};

}  // namespace ui
