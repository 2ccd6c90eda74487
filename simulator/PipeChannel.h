// PipeChannel.h: one end of the stand-in's named pipe, carrying length-framed messages.
//
// The pipe is opened for overlapped I/O: on a handle opened for plain I/O Windows runs one
// operation at a time, so a thread waiting for the next message would hold up every send.
// Here one thread reads while any other thread sends.
#pragma once

#include "win/ScopedHandle.h"

#include <windows.h>

#include <mutex>
#include <vector>

namespace standin {

class PipeChannel {
public:
    // Takes ownership of a connected pipe handle opened with FILE_FLAG_OVERLAPPED.
    explicit PipeChannel(HANDLE pipe);
    PipeChannel(const PipeChannel&) = delete;
    PipeChannel& operator=(const PipeChannel&) = delete;

    enum class ReadResult {
        Message,  // one whole message is in the buffer
        Closed,   // the other end went away (or broke the framing)
        Stopped,  // the stop event was signalled
    };

    // Waits for the next message. One reader at a time. stop may be null.
    ReadResult Read(std::vector<BYTE>& message, HANDLE stop);

    // Sends one message as a whole. False when the pipe is broken, or when the other end
    // has not taken it within sendTimeoutMs (a stalled peer); the channel is then broken
    // for good and later sends fail at once.
    bool Write(const void* data, DWORD size);

    // Closes the pipe; the other end sees the connection end. No read may be under way.
    void Close();

    static constexpr DWORD sendTimeoutMs = 5000;

private:
    ReadResult ReadExactly(BYTE* buffer, DWORD size, HANDLE stop);

    ScopedHandle pipe_;
    ScopedHandle readEvent_;
    ScopedHandle writeEvent_;
    std::mutex writeMutex_;
    bool broken_ = false;  // guarded by writeMutex_
};

}  // namespace standin
