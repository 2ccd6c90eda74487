// The two CSV files beside a recording's page (FramesCsv.h, EventsCsv.h), written along one
// more walk through the recording, each whole or not at all.
#pragma once

#include <windows.h>

#include <string>

#include "Recording.h"

struct CsvFilesOutcome {
    DWORD error = ERROR_SUCCESS;  // the system's code when a file could not be written
    std::string failedPath;       // the full path of that file
};

// recordingPath: the recording's full path, which names the files. Throws SourceReadError
// when the recording cannot be read again; neither file is then left.
CsvFilesOutcome WriteCsvFiles(const report::Recording& recording, const std::string& recordingPath);
