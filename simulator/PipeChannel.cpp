// PipeChannel.cpp: framed messages over an overlapped pipe handle.
#include "PipeChannel.h"

#include "StandInProtocol.h"

#include <cstring>

namespace standin {

PipeChannel::PipeChannel(HANDLE pipe)
    : pipe_(pipe),
      readEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      writeEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

PipeChannel::ReadResult PipeChannel::ReadExactly(BYTE* buffer, DWORD size, HANDLE stop) {
    DWORD done = 0;
    while (done < size) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = readEvent_.Get();
        ResetEvent(overlapped.hEvent);
        if (!ReadFile(pipe_.Get(), buffer + done, size - done, nullptr, &overlapped) &&
            GetLastError() != ERROR_IO_PENDING)
            return ReadResult::Closed;
        const HANDLE waits[] = {overlapped.hEvent, stop};
        const DWORD woken = WaitForMultipleObjects(stop ? 2 : 1, waits, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0) {
            // Stopped (or the wait failed): take the read back before its buffer goes.
            CancelIo(pipe_.Get());
            DWORD ignored = 0;
            GetOverlappedResult(pipe_.Get(), &overlapped, &ignored, TRUE);
            return ReadResult::Stopped;
        }
        DWORD got = 0;
        if (!GetOverlappedResult(pipe_.Get(), &overlapped, &got, FALSE) || got == 0)
            return ReadResult::Closed;
        done += got;
    }
    return ReadResult::Message;
}

PipeChannel::ReadResult PipeChannel::Read(std::vector<BYTE>& message, HANDLE stop) {
    DWORD length = 0;
    ReadResult result = ReadExactly(reinterpret_cast<BYTE*>(&length), sizeof length, stop);
    if (result != ReadResult::Message) return result;
    // A length beyond the limit is a broken peer, not a message to allocate for.
    if (length > maxMessageSize) return ReadResult::Closed;
    message.resize(length);
    if (length == 0) return ReadResult::Message;
    return ReadExactly(message.data(), length, stop);
}

bool PipeChannel::Write(const void* data, DWORD size) {
    if (size > maxMessageSize) return false;
    std::vector<BYTE> framed(sizeof size + size);
    std::memcpy(framed.data(), &size, sizeof size);
    if (size) std::memcpy(framed.data() + sizeof size, data, size);

    std::lock_guard lock(writeMutex_);
    if (broken_) return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = writeEvent_.Get();
    ResetEvent(overlapped.hEvent);
    const DWORD total = static_cast<DWORD>(framed.size());
    if (!WriteFile(pipe_.Get(), framed.data(), total, nullptr, &overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        broken_ = true;
        return false;
    }
    DWORD written = 0;
    if (WaitForSingleObject(overlapped.hEvent, sendTimeoutMs) != WAIT_OBJECT_0) {
        CancelIoEx(pipe_.Get(), &overlapped);
        GetOverlappedResult(pipe_.Get(), &overlapped, &written, TRUE);
        broken_ = true;
        return false;
    }
    if (!GetOverlappedResult(pipe_.Get(), &overlapped, &written, FALSE) || written != total) {
        broken_ = true;
        return false;
    }
    return true;
}

void PipeChannel::Close() {
    std::lock_guard lock(writeMutex_);
    broken_ = true;
    pipe_.Close();
}

}  // namespace standin
