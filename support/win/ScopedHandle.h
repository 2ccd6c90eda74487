// A kernel object handle (process, thread, pipe, file), closed when it goes out of scope.
#pragma once

#include <windows.h>

class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ~ScopedHandle() { Close(); }

    // False when CloseHandle failed (GetLastError tells why); the handle is given up all the
    // same. True when there was nothing to close.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = nullptr;
        if (!handle || handle == INVALID_HANDLE_VALUE) return true;
        return CloseHandle(handle) != FALSE;
    }
    HANDLE Get() const { return handle_; }
    // Hands the handle over to another owner, unclosed.
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    // For functions that hand out a new handle through a pointer; closes the old one first.
    HANDLE* Receive() {
        Close();
        return &handle_;
    }

private:
    HANDLE handle_;
};
