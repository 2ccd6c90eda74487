// SharedCounters.cpp: the counters' shared memory block, made once per process and kept
// until the process ends (the block is a few bytes; it outlives an unloaded library so
// that a reader still finds the last counts).
#include "SharedCounters.h"

namespace standin {
namespace {

LibraryCounters* MakeCounters() {
    const std::string name = LibraryCountersName(GetCurrentProcessId());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(LibraryCounters), name.c_str());
    if (mapping) {
        void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(LibraryCounters));
        if (view) return static_cast<LibraryCounters*>(view);  // a new mapping is zeroed
        CloseHandle(mapping);
    }
    static LibraryCounters unshared{};
    return &unshared;
}

}  // namespace

LibraryCounters& SharedCounters() {
    static LibraryCounters* const counters = MakeCounters();
    return *counters;
}

}  // namespace standin
