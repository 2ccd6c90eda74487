// Reading with every kind of sharing allowed: the writer keeps its write access, and the
// file may still be renamed or deleted while it is read.
#include "SharedFileReading.h"

#include "win/ScopedHandle.h"

SharedFileReading ReadSharedFile(const std::string& path, std::size_t maxBytes) {
    SharedFileReading reading;
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        reading.error = GetLastError();
        return reading;
    }
    // Read to the end rather than to the size seen at opening: the writer may add more.
    constexpr DWORD chunk = 64 * 1024;
    for (;;) {
        if (reading.bytes.size() > maxBytes) {
            reading.bytes.clear();
            reading.error = ERROR_FILE_TOO_LARGE;
            return reading;
        }
        const std::size_t used = reading.bytes.size();
        reading.bytes.resize(used + chunk);
        DWORD read = 0;
        if (!ReadFile(file.Get(), reading.bytes.data() + used, chunk, &read, nullptr)) {
            reading.bytes.clear();
            reading.error = GetLastError();
            return reading;
        }
        reading.bytes.resize(used + read);
        if (read == 0) return reading;
    }
}
