// The file-open dialog of the report program, for a start without files: the user picks
// one or more recordings, starting in the given folder (the desktop, where Kadrel writes
// them), with Kadrel's recordings as the first filter and all files as the second.
#pragma once

#include <string>
#include <vector>

struct PickedRecordings {
    std::vector<std::string> paths;  // full paths; empty when the user cancelled
    bool failed = false;             // the dialog itself failed (see problem)
    std::string problem;             // French, for a message box
};

PickedRecordings PickRecordings(const std::string& initialFolder);

// The dialog's title, by which the tests find it.
extern const char* const RecordingPickerTitle;
