// ServerTrace.h: the Wine server's requests counted in its trace. Started with -d1, the
// server writes a line to its error output for each request ("00f4: get_message( flags=...
// )", the thread's Windows id first) and one for each reply ("00f4: get_message() = 0 ...").
// The benchmarks note where the trace file ends before and after a stretch of work and
// count, per thread, the requests in between.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

namespace bench {

class ServerTrace {
public:
    // The trace file (a Unix path is taken as Wine's Z: drive); none when empty.
    explicit ServerTrace(const std::string& path);

    bool Available() const { return !path_.empty(); }
    // Where the trace ends now, in bytes.
    std::uint64_t End() const;
    // The requests in the trace between two ends, by the Windows id of the thread making them.
    std::map<DWORD, std::int64_t> RequestsBetween(std::uint64_t from, std::uint64_t to) const;

private:
    std::string path_;
};

}  // namespace bench
