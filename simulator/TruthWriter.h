// TruthWriter.h: the stand-in simulator's truth file, what really happened and when, for
// tests and benchmarks to compare with what Kadrel measured. The format is described at
// the top of TruthWriter.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace standin {

class TruthWriter {
public:
    TruthWriter() = default;
    TruthWriter(const TruthWriter&) = delete;
    TruthWriter& operator=(const TruthWriter&) = delete;
    ~TruthWriter();

    // Creates (or empties) the file and writes its heading. Without a call, nothing is written.
    // Without frame lines, the file keeps only data, client and call lines: at thousands of
    // frames a second the frame lines would be most of the simulator's work and of the file.
    bool Open(const std::string& path, bool frameLines = true);

    bool FrameLines() const { return frameLines_; }

    // Each line carries its time, taken by the caller with TimeOfDayMs().
    void Frame(std::uint64_t frame, double ms);
    void Data(std::uint64_t frame, double ms, unsigned client, DWORD requestId, DWORD defineId);
    void Client(double ms, unsigned client, bool connected);
    void Call(double ms, unsigned client, DWORD packetId, const std::string& whatAndArguments);

private:
    void Line(const char* format, ...);

    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool frameLines_ = true;
};

}  // namespace standin
