// Where a recording's bytes come from. The report reads a recording twice (once for what it
// holds, once more for its page; a page comparing it with others is made of what its own
// page was made of), never holding the whole file: a recording may be hundreds of megabytes,
// more than a 32-bit program can hold beside its work.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace report {

class RecordingSource {
public:
    virtual ~RecordingSource() = default;
    // Hands the recording's bytes to take, in order, in pieces of any size; the same bytes at
    // every call. Throws SourceReadError when they cannot be read again.
    virtual void Read(const std::function<void(std::string_view)>& take) const = 0;
};

// The bytes could not be read again (a disk error, a file cut short by another program).
class SourceReadError : public std::exception {
public:
    explicit SourceReadError(unsigned long systemError) : systemError(systemError) {}
    const char* what() const noexcept override { return "the recording could not be read"; }

    const unsigned long systemError;  // the system's code
};

// Bytes already in memory, handed over in pieces of the given size, as a file read piece by
// piece would be.
std::shared_ptr<const RecordingSource> BytesSource(std::string bytes,
                                                   std::size_t pieceSize = 1 << 20);

}  // namespace report
