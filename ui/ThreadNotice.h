// ThreadNotice: how another thread tells the user-interface thread that work waits for it.
// A message-only window of its own receives one posted message per Post; OnNotice runs on
// the thread that created the object, inside its message loop. Post may be called from any
// thread, and does nothing once the object is gone (the window is destroyed with it, and
// a message posted to a destroyed window is dropped).
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

class ThreadNotice {
public:
    ThreadNotice();
    ~ThreadNotice();
    ThreadNotice(const ThreadNotice&) = delete;
    ThreadNotice& operator=(const ThreadNotice&) = delete;

    // From any thread. False when the message could not be posted (queue full: the
    // system's limit of 10,000 messages a thread).
    bool Post() const;

    std::function<void()> OnNotice;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

}  // namespace ui
