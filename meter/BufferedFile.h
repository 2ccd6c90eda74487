// A file written through a small buffer of its own: the bytes reach the disk when the
// buffer is full and when the file is closed, never line by line. The file is open for
// writing with read sharing, so other programs can read it while it is being written.
#pragma once

#include "win/ScopedHandle.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class TBufferedFile {
public:
    static constexpr std::size_t BufferSize = 128;

    TBufferedFile() = default;
    TBufferedFile(const TBufferedFile&) = delete;
    TBufferedFile& operator=(const TBufferedFile&) = delete;
    // Closes the file, writing what is buffered as far as the disk takes it.
    ~TBufferedFile();

    // Opens path for writing at its end, creating it when it does not exist; true when it
    // existed. Throws SystemError when it cannot be created or opened.
    bool OpenAtEnd(const std::string& path);
    bool IsOpen() const { return file_.Get() != nullptr; }

    // Throws SystemError when a full buffer cannot be written; the bytes not written are
    // then lost, and the file stays open.
    void Write(std::string_view bytes);
    // Writes what is buffered and closes the file; throws SystemError when either fails,
    // the file being closed all the same.
    void Close();
    // Closes the file at once, dropping what is buffered.
    void Abandon();

private:
    void WriteBuffer();

    ScopedHandle file_;  // none while closed
    std::array<char, BufferSize> buffer_{};
    std::size_t used_ = 0;
};
