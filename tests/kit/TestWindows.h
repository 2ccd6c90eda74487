// Helpers for the toolkit's tests: running the message loop until something happens, and
// capturing what a control paints.
#pragma once

#include "Application.h"
#include "Canvas.h"
#include "Control.h"
#include "Timer.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace uitest {

// Handles messages until done() holds or the time limit passes; returns done().
template <typename Done>
bool PumpUntil(Done done, DWORD limitMs = 10000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > limitMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        ui::Application::Instance()->ProcessMessages();
    }
    return true;
}

inline void PumpPending() { ui::Application::Instance()->ProcessMessages(); }

// What the control paints (WM_PRINTCLIENT), on a white surface of its client size.
inline std::unique_ptr<ui::Canvas> PaintedBy(const ui::Control& control) {
    auto surface = std::make_unique<ui::Canvas>(control.ClientWidth(), control.ClientHeight());
    SendMessageA(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface->Handle()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    return surface;
}

// Runs an action once, from whatever message loop runs after delayMs (a modal one, say).
class Soon {
public:
    explicit Soon(std::function<void()> action, UINT delayMs = 30) : action_(std::move(action)) {
        timer_.OnTimer = [this] {
            timer_.SetEnabled(false);
            action_();
        };
        timer_.SetInterval(delayMs);
        timer_.SetEnabled(true);
    }

private:
    std::function<void()> action_;
    ui::Timer timer_;
};

// A key pressed and released, as the keyboard puts it in the queue of the focused window.
inline void PostKey(WPARAM key) {
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, key, 1);
    PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}

inline std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace uitest
