// MeterReader.h: the measurement's state inside a running Kadrel.exe (its main window's
// meter, a TFrameRateMeter: the last 15 ten-frame rates, fpsLast10, fpsMoving15, the
// time of the last report), read from outside with ReadProcessMemory, for benchmarks that
// need more than the rounded digits. The program is not changed for this: its global
// fMain is found through the program file's symbol table, and the fields' place within
// the window through this build's own view of the same classes.
#pragma once

#include "FrameRateMeter.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace rig {

class MeterReader {
public:
    // process: Kadrel's, open with read access; programPath: its program file.
    MeterReader(HANDLE process, const std::string& programPath);

    // Whether the program file names fMain (a stripped file does not).
    bool Usable() const { return fMainAddress_.has_value(); }

    // The meter's state, the same in two reads in a row (so never caught half changed); or
    // nothing before the window exists or when the memory cannot be read.
    std::optional<TFrameRateMeter> Read();

private:
    bool ReadOnce(TFrameRateMeter& meter);

    HANDLE process_;
    std::optional<std::uint32_t> fMainAddress_;  // relative to the program's load address
    std::uintptr_t imageBase_ = 0;
};

}  // namespace rig
