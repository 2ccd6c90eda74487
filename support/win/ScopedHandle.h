// A kernel object handle (process, thread, pipe, file), closed when it goes out of scope.
#pragma once

#include <windows.h>

class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ~ScopedHandle() { Close(); }

    void Close() {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = nullptr;
    }
    HANDLE Get() const { return handle_; }
    // For functions that hand out a new handle through a pointer; closes the old one first.
    HANDLE* Receive() {
        Close();
        return &handle_;
    }

private:
    HANDLE handle_;
};
