// ServerTrace.cpp: the trace read in blocks from an offset, line by line, while the server
// goes on writing it.
#include "ServerTrace.h"

#include "StartedProgram.h"
#include "win/ScopedHandle.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace bench {
namespace {

// A request line: "HEX: name( ...". A reply's name is followed by "() = ".
bool ParseRequest(const std::string& line, DWORD& thread) {
    // The prefix must be 1 to 8 characters, and the loop below admits hex digits only, so stoul
    // neither throws nor stops early, and the id fits a DWORD.
    const std::size_t colon = line.find(": ");
    if (colon == 0 || colon == std::string::npos || colon > 8) return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
    std::size_t at = colon + 2;
    const std::size_t nameStart = at;
    while (at < line.size() &&
           (std::islower(static_cast<unsigned char>(line[at])) ||
            std::isdigit(static_cast<unsigned char>(line[at])) || line[at] == '_'))
        ++at;
    // "00f4: get_message( flags=" passes and gives thread 0xf4, 244; "00f4: get_message() = 0"
    // fails on the ")" right after the bracket. A line ending at the bracket fails too.
    if (at == nameStart || at + 1 >= line.size() || line[at] != '(' || line[at + 1] == ')')
        return false;
    thread = static_cast<DWORD>(std::stoul(line.substr(0, colon), nullptr, 16));
    return true;
}

}  // namespace

ServerTrace::ServerTrace(const std::string& path)
    : path_(path.empty() ? path : testkit::WindowsPath(path)) {}

// Gives 0 both without a trace and when the file's attributes can't be read.
std::uint64_t ServerTrace::End() const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!Available() || !GetFileAttributesExA(path_.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::map<DWORD, std::int64_t> ServerTrace::RequestsBetween(std::uint64_t from,
                                                            std::uint64_t to) const {
    std::map<DWORD, std::int64_t> requests;
    // The server still has the file open for writing, so the open must share write access or it
    // would fail.
    ScopedHandle file(CreateFileA(path_.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE || !file.Get()) return requests;
    LARGE_INTEGER start;
    start.QuadPart = static_cast<LONGLONG>(from);
    SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN);
    std::vector<char> block(1 << 20);
    std::string line;
    // An end at or before the start reads nothing; the unsigned difference would otherwise wrap to
    // a huge count.
    std::uint64_t left = to > from ? to - from : 0;
    DWORD got = 0;
    // Each read is capped at what is left, so lines written after the end offset stay out.
    while (left > 0 &&
           ReadFile(file.Get(), block.data(), DWORD(std::min<std::uint64_t>(left, block.size())),
                    &got, nullptr) &&
           got > 0) {
        left -= got;
        for (DWORD i = 0; i < got; ++i) {
            // The line outlives the block, so one split across two reads is joined; a last line
            // without its newline is not counted.
            if (block[i] != '\n') {
                line.push_back(block[i]);
                continue;
            }
            if (DWORD thread = 0; ParseRequest(line, thread)) ++requests[thread];
            line.clear();
        }
    }
    return requests;
}

}  // namespace bench
