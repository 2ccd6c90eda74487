// Whole files through CreateFileA and ReadFile.
#include "FileReading.h"

#include "win/ScopedHandle.h"
#include "win/SystemError.h"

#include <windows.h>

namespace testkit {

namespace {

// The bytes, or the system's error code.
std::optional<std::string> ReadAll(const std::string& path, DWORD& error) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) {
            error = GetLastError();
            return std::nullopt;
        }
        if (read == 0) return bytes;
        bytes.append(buffer, read);
    }
}

}  // namespace

std::optional<std::string> FileBytes(const std::string& path) {
    DWORD error = NO_ERROR;
    return ReadAll(path, error);
}

std::string FileContents(const std::string& path) {
    DWORD error = NO_ERROR;
    const std::optional<std::string> bytes = ReadAll(path, error);
    return bytes ? *bytes : "(cannot read: " + SystemErrorText(error) + ")";
}

}  // namespace testkit
