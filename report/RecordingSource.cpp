// Recordings held in memory: tests, and callers that already have the bytes.
#include "RecordingSource.h"

namespace report {
namespace {

class InMemory final : public RecordingSource {
public:
    InMemory(std::string bytes, size_t pieceSize)
        : bytes_(std::move(bytes)), pieceSize_(pieceSize > 0 ? pieceSize : 1) {}
    // In pieces, as a file is read: the reader never sees a whole file at once.
    void Read(const std::function<void(std::string_view)>& take) const override {
        const std::string_view bytes = bytes_;
        for (size_t at = 0; at < bytes.size(); at += pieceSize_)
            take(bytes.substr(at, pieceSize_));
    }

private:
    const std::string bytes_;
    const size_t pieceSize_;
};

}  // namespace

std::shared_ptr<const RecordingSource> BytesSource(std::string bytes, size_t pieceSize) {
    return std::make_shared<InMemory>(std::move(bytes), pieceSize);
}

}  // namespace report
