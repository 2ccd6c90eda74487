// A recording read where it lies, piece by piece, while another program may be writing it:
// Kadrel keeps its recording open for writing, shared for reading, for as long as it records.
// The report reads a recording more than once; every read gives the bytes the file held when
// it was opened, so that the reads agree while the writer adds more.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "RecordingSource.h"

struct SharedFileOpening {
    std::shared_ptr<const report::RecordingSource> source;  // empty when not opened
    DWORD error = ERROR_SUCCESS;  // the system's code when the file could not be opened
};

// Opens the file without disturbing its writer, and without stopping anyone from renaming
// or deleting it. A file longer than maxBytes is not opened: its error is
// ERROR_FILE_TOO_LARGE. The source's reads throw report::SourceReadError when the file can no
// longer give its bytes (a disk error, or cut shorter since it was opened).
SharedFileOpening OpenSharedFile(const std::string& path, std::size_t maxBytes);
