// The buffered file over CreateFileA and WriteFile.
#include "BufferedFile.h"

#include "win/SystemError.h"

#include <algorithm>

TBufferedFile::~TBufferedFile() {
    try {
        Close();
    } catch (const SystemError&) {
        // Nothing to tell at this point; what reached the disk stays there.
    }
}

bool TBufferedFile::OpenAtEnd(const std::string& path) {
    Abandon();
    const HANDLE opened = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) throw SystemError("CreateFile " + path, GetLastError());
    // Asked right away: OPEN_ALWAYS tells an existing file apart through the last error.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    *file_.Receive() = opened;
    if (existed && SetFilePointer(opened, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) {
        const DWORD error = GetLastError();
        if (error != NO_ERROR) {
            Abandon();
            throw SystemError("SetFilePointer " + path, error);
        }
    }
    return existed;
}

void TBufferedFile::Write(std::string_view bytes) {
    if (!IsOpen()) return;
    while (!bytes.empty()) {
        const std::size_t taken = std::min(bytes.size(), BufferSize - used_);
        std::copy_n(bytes.data(), taken, buffer_.data() + used_);
        used_ += taken;
        bytes.remove_prefix(taken);
        if (used_ == BufferSize) WriteBuffer();
    }
}

void TBufferedFile::WriteBuffer() {
    const DWORD size = static_cast<DWORD>(used_);
    used_ = 0;  // written or lost: a failed buffer is not tried again
    DWORD written = 0;
    if (!WriteFile(file_.Get(), buffer_.data(), size, &written, nullptr))
        throw SystemError("WriteFile", GetLastError());
    if (written != size) throw SystemError("WriteFile", ERROR_DISK_FULL);
}

void TBufferedFile::Close() {
    if (!IsOpen()) return;
    DWORD error = NO_ERROR;
    try {
        if (used_ > 0) WriteBuffer();
    } catch (const SystemError& failure) {
        error = failure.Code();
    }
    if (!file_.Close() && error == NO_ERROR) error = GetLastError();
    if (error != NO_ERROR) throw SystemError("CloseHandle", error);
}

void TBufferedFile::Abandon() {
    used_ = 0;
    file_.Close();
}
