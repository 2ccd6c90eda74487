// Reads a whole file that another program may be writing at this very moment: Kadrel keeps
// its recording open for writing, shared for reading, for as long as it records.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

struct SharedFileReading {
    std::string bytes;
    DWORD error = ERROR_SUCCESS;  // the system's code when the file could not be read whole
};

// Reads the file as it stands now, without disturbing its writer. A file longer than
// maxBytes is not read: its error is ERROR_FILE_TOO_LARGE.
SharedFileReading ReadSharedFile(const std::string& path, std::size_t maxBytes);
