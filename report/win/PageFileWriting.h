// Writes a file whole or not at all: the bytes go to a new temporary file in the same
// folder, which then takes the file's name. A failure leaves the folder as it was: any
// earlier file of that name stays as it was, and no piece of the new one is left behind.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/ScopedHandle.h"

// ERROR_SUCCESS, or the system's code of the step that failed.
DWORD WriteWholeFile(const std::string& path, std::string_view bytes);

// The same for bytes that come in pieces: nothing takes the file's name before Finish, and
// a writing left unfinished leaves nothing behind.
class WholeFileWriting {
public:
    explicit WholeFileWriting(std::string path);
    WholeFileWriting(const WholeFileWriting&) = delete;
    WholeFileWriting& operator=(const WholeFileWriting&) = delete;
    ~WholeFileWriting();

    // After a failure, the pieces are let go: Finish tells the first failure.
    void Write(std::string_view bytes);
    // ERROR_SUCCESS, or the system's code of the first step that failed.
    DWORD Finish();

private:
    std::string path_;
    std::string temporary_;  // empty when none could be made
    ScopedHandle file_;
    DWORD error_ = ERROR_SUCCESS;
    bool finished_ = false;
};
