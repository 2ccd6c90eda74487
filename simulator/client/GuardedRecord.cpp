// GuardedRecord.cpp: whole pages for the record, then one page without access.
#include "GuardedRecord.h"

#include <cstring>

namespace standin {

BYTE* GuardedRecord::Place(const BYTE* bytes, DWORD size) {
    Release();
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const SIZE_T page = system.dwPageSize;
    const SIZE_T dataPages = (size + page - 1) / page;
    block_ =
        VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block_) return nullptr;
    BYTE* guard = static_cast<BYTE*>(block_) + dataPages * page;
    DWORD previous = 0;
    if (!VirtualProtect(guard, page, PAGE_NOACCESS, &previous)) {
        Release();
        return nullptr;
    }
    BYTE* start = guard - size;
    if (size) std::memcpy(start, bytes, size);
    return start;
}

void GuardedRecord::Release() {
    if (block_) VirtualFree(block_, 0, MEM_RELEASE);
    block_ = nullptr;
}

}  // namespace standin
