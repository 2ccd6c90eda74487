// Reading with every kind of sharing allowed, through one handle kept open between reads.
#include "SharedFileSource.h"

#include <vector>

#include "win/ScopedHandle.h"

namespace {

class SharedFile final : public report::RecordingSource {
public:
    explicit SharedFile(ULONGLONG size) : size_(size) {}
    void Own(HANDLE file) { *file_.Receive() = file; }

    void Read(const std::function<void(std::string_view)>& take) const override {
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(file_.Get(), start, nullptr, FILE_BEGIN))
            throw report::SourceReadError{GetLastError()};
        constexpr DWORD Piece = 1024 * 1024;
        std::vector<char> buffer(Piece);
        for (ULONGLONG left = size_; left > 0;) {
            const DWORD wanted = left < Piece ? static_cast<DWORD>(left) : Piece;
            DWORD read = 0;
            if (!ReadFile(file_.Get(), buffer.data(), wanted, &read, nullptr))
                throw report::SourceReadError{GetLastError()};
            if (read == 0) throw report::SourceReadError{ERROR_HANDLE_EOF};  // cut shorter
            take(std::string_view(buffer.data(), read));
            left -= read;
        }
    }

private:
    ScopedHandle file_;
    const ULONGLONG size_;  // as found at opening: what the writer adds later is left out
};

}  // namespace

SharedFileOpening OpenSharedFile(const std::string& path, std::size_t maxBytes) {
    SharedFileOpening opening;
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        opening.error = GetLastError();
        return opening;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        opening.error = GetLastError();
        return opening;
    }
    if (static_cast<ULONGLONG>(size.QuadPart) > maxBytes) {
        opening.error = ERROR_FILE_TOO_LARGE;
        return opening;
    }
    auto source = std::make_shared<SharedFile>(static_cast<ULONGLONG>(size.QuadPart));
    source->Own(file.Release());
    opening.source = std::move(source);
    return opening;
}
