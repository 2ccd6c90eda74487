// GuardedRecord.h: a copy of one record placed so that its last byte lies right before an
// inaccessible page. A caller that reads even one byte past what it was given faults at
// once, which turns a quiet out-of-bounds read into a crash a test sees (used when
// KADREL_STANDIN_GUARDED is set; see StandInProtocol.h).
#pragma once

#include <windows.h>

namespace standin {

class GuardedRecord {
public:
    GuardedRecord() = default;
    GuardedRecord(const GuardedRecord&) = delete;
    GuardedRecord& operator=(const GuardedRecord&) = delete;
    ~GuardedRecord() { Release(); }

    // Copies size bytes; gives the copy, valid until the next Place or Release, or null
    // when the memory could not be had.
    BYTE* Place(const BYTE* bytes, DWORD size);
    void Release();

private:
    void* block_ = nullptr;
};

}  // namespace standin
