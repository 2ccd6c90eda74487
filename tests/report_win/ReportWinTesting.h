// Helpers of the report program's tests: folders of real files, the dialogs the program
// shows (found and answered from within their own message loop), the pages it opens (seen
// through the command start's test seam) and recordings as Kadrel writes them.
#pragma once

#include "FileReading.h"
#include "StartedProgram.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace reporttest {

// The program files under test, as Windows paths.
extern const std::string RapportProgramPath;
extern const std::string KadrelProgramPath;

// A new empty folder in the temporary folder, removed with all it holds when the holder goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& namePrefix = "rapport");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }  // without a trailing backslash
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
using testkit::FileBytes;
bool IsFolder(const std::string& path);
// The names in a folder (files and folders, "." and ".." aside).
std::set<std::string> NamesIn(const std::string& folder);

// A recording as Kadrel writes it: steps of raw rates between numbered marks.
std::string RecordingBytes(const std::vector<int>& ratesBetweenMarks);

// The two CSV files the report's core makes of a recording (FramesCsv.h, EventsCsv.h), and
// their names beside a recording of the given name.
struct CsvFiles {
    std::string frames, events;
};
CsvFiles CoreCsvFiles(const std::string& bytes, const std::string& path);
std::string FramesCsvName(const std::string& recordingName);
std::string EventsCsvName(const std::string& recordingName);

// While the object lives, every visible dialog window (class #32770: message boxes, the
// file dialog) that the test's own thread shows is handed to answer, from within the
// dialog's message loop, until answer returns true for it (false: look again later).
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::function<bool(HWND)> answer);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK Offer(HWND window, LPARAM);

    std::function<bool(HWND)> answer_;
    std::set<HWND> answered_;
    UINT_PTR timer_;
};

// A message box as it was shown.
struct ShownBox {
    std::string caption;
    std::string text;
    bool errorIcon = false;
    bool warningIcon = false;
};
// What a message box shows.
ShownBox ReadMessageBox(HWND box);

// Notes and closes every message box shown meanwhile.
class MessageBoxCloser {
public:
    MessageBoxCloser();
    std::vector<ShownBox> boxes;

private:
    DialogAnswerer answerer_;
};

// The command lines started meanwhile, instead of starting them (the document opener's
// browser, for one).
class StartedCommands {
public:
    StartedCommands();
    ~StartedCommands();
    StartedCommands(const StartedCommands&) = delete;
    StartedCommands& operator=(const StartedCommands&) = delete;

    std::vector<std::string> lines;
    std::vector<int> showModes;
};

// The command line that opens a page in the user's browser.
std::string OpeningCommand(const std::string& pagePath);

// A program started as Explorer starts it, with its arguments already quoted as needed.
using testkit::StartedProgram;

// The first visible top-level window of a process with that class and title; waits for it
// up to timeoutMs. Null when none came.
HWND WaitForWindowOf(DWORD processId, const std::string& className, const std::string& title,
                     DWORD timeoutMs);

}  // namespace reporttest
