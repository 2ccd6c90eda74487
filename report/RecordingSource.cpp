// Recordings held in memory: tests, and callers that already have the bytes.
#include "RecordingSource.h"

namespace report {
namespace {

class InMemory final : public RecordingSource {
public:
    explicit InMemory(std::string bytes) : bytes_(std::move(bytes)) {}
    // In pieces, as a file is read: the reader never sees a whole file at once.
    void Read(const std::function<void(std::string_view)>& take) const override {
        constexpr size_t Piece = 1 << 20;
        const std::string_view bytes = bytes_;
        for (size_t at = 0; at < bytes.size(); at += Piece)
            take(bytes.substr(at, Piece));
    }

private:
    const std::string bytes_;
};

}  // namespace

std::shared_ptr<const RecordingSource> BytesSource(std::string bytes) {
    return std::make_shared<InMemory>(std::move(bytes));
}

}  // namespace report
