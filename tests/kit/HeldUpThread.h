// HoldUpWindowThread: what a busy machine does to a program, done from outside it: the
// thread that owns a window is suspended for a while, then resumed. Its input (posted
// messages, records a library queues for it) waits meanwhile and comes in a burst after.
#pragma once

#include "win/ScopedHandle.h"

#include <windows.h>

// False when the thread could not be held up (it then runs on as before).
inline bool HoldUpWindowThread(HWND window, DWORD milliseconds) {
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    if (threadId == 0) return false;
    const ScopedHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId));
    if (!thread.Get() || SuspendThread(thread.Get()) == DWORD(-1)) return false;
    Sleep(milliseconds);
    return ResumeThread(thread.Get()) != DWORD(-1);
}
