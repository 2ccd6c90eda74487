// Reads the fixed file information of a version resource (VS_FIXEDFILEINFO).
#include "FileVersion.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "NumberText.h"
#include "Startup.h"

VersionNumbers GetFileVersion(const std::string& fileName) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &ignored);
    if (size == 0) return {};

    std::vector<BYTE> resource(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, resource.data())) return {};

    void* block = nullptr;
    UINT blockSize = 0;
    if (!VerQueryValueA(resource.data(), "\\", &block, &blockSize) || block == nullptr ||
        blockSize < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(block);
    return {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
            HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

std::string VersionText(int32_t count) {
    count = std::clamp<int32_t>(count, 1, 4);
    const VersionNumbers version = GetFileVersion(ProgramFilePath());
    std::string text = "(" + AppName() + " v";
    for (int32_t part = 0; part < count; ++part) {
        if (part > 0) text += '.';
        text += NumText(Value::Integer(version[part]), ' ', ShowZero, 0, Grouped, NoSign);
    }
    return text + ")";
}
