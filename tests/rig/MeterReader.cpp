// MeterReader.cpp: from the program's load address to fMain, to the window, to its meter.
#include "MeterReader.h"

#include "MainWindow.h"
#include "ProgramSymbols.h"

#include <psapi.h>

#include <cstring>

namespace rig {
namespace {

std::string UnixPathAsWindows(std::string path) {
    if (!path.empty() && path.front() == '/') path.insert(0, "Z:");
    return path;
}

// Where a TfMain's meter begins, from the start of the TfMain: the same compiler and the
// same headers as the program's give the same layout.
std::uintptr_t MeterOffsetInWindow() {
    alignas(TfMain) static char place[sizeof(TfMain)];
    const auto* window = reinterpret_cast<const TfMain*>(place);
    return reinterpret_cast<std::uintptr_t>(&window->meter) -
           reinterpret_cast<std::uintptr_t>(window);
}

}  // namespace

MeterReader::MeterReader(HANDLE process, const std::string& programPath)
    : process_(process), fMainAddress_(SymbolAddress(UnixPathAsWindows(programPath), "fMain")) {}

bool MeterReader::ReadOnce(TFrameRateMeter& meter) {
    if (!imageBase_) {
        HMODULE program = nullptr;
        DWORD needed = 0;
        if (!EnumProcessModules(process_, &program, sizeof program, &needed) || !program)
            return false;
        imageBase_ = reinterpret_cast<std::uintptr_t>(program);
    }
    const TfMain* window = nullptr;
    SIZE_T got = 0;
    if (!ReadProcessMemory(process_, reinterpret_cast<const void*>(imageBase_ + *fMainAddress_),
                           &window, sizeof window, &got) ||
        !window)
        return false;
    const auto* remote = reinterpret_cast<const char*>(window) + MeterOffsetInWindow();
    return ReadProcessMemory(process_, remote, &meter, sizeof meter, &got) && got == sizeof meter;
}

std::optional<TFrameRateMeter> MeterReader::Read() {
    if (!Usable()) return std::nullopt;
    for (int attempt = 0; attempt < 10; ++attempt) {
        TFrameRateMeter first, second;
        if (!ReadOnce(first) || !ReadOnce(second)) return std::nullopt;
        if (std::memcmp(&first, &second, sizeof first) == 0) return first;
    }
    return std::nullopt;
}

}  // namespace rig
