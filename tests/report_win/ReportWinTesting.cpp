// Test helpers on real files, real dialogs and the real registry.
#include "ReportWinTesting.h"

#include "DocumentOpener.h"
#include "EventsCsv.h"
#include "FramesCsv.h"
#include "RecordingName.h"
#include "RecordingBuilder.h"
#include "TestRegistry.h"
#include "win/CommandStart.h"

#include <gtest/gtest.h>

namespace reporttest {

using testkit::WindowsPath;

namespace {

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

const std::string RapportProgramPath = WindowsPath(RAPPORT_EXE);
const std::string KadrelProgramPath = WindowsPath(KADREL_EXE);

TemporaryFolder::TemporaryFolder(const std::string& namePrefix) {
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    static unsigned count = 0;
    for (;;) {
        path_ = std::string(temporary) + namePrefix + "-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(++count);
        if (CreateDirectoryA(path_.c_str(), nullptr)) return;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create " << path_;
            return;
        }
    }
}

TemporaryFolder::~TemporaryFolder() { RemoveTree(path_); }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create " << path;
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr));
    EXPECT_EQ(written, bytes.size());
    CloseHandle(file);
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.insert(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string RecordingBytes(const std::vector<int>& ratesBetweenMarks) {
    RecordingFile recording;
    recording.NewFileHeader("14:07:33");
    int mark = 0;
    for (int rate : ratesBetweenMarks) {
        if (mark > 0) recording.Mark(mark, "14:0" + std::to_string(7 + mark) + ":00");
        recording.Samples(rate, 40);
        ++mark;
    }
    return recording.Event("Arrêt de l'enregistrement", "14:20:00").Bytes();
}

// --- Dialogs

namespace {
DialogAnswerer* currentAnswerer = nullptr;
}  // namespace

DialogAnswerer::DialogAnswerer(std::function<bool(HWND)> answer) : answer_(std::move(answer)) {
    currentAnswerer = this;
    timer_ = SetTimer(nullptr, 0, 50, Look);
}

DialogAnswerer::~DialogAnswerer() {
    KillTimer(nullptr, timer_);
    currentAnswerer = nullptr;
}

void CALLBACK DialogAnswerer::Look(HWND, UINT, UINT_PTR, DWORD) {
    if (currentAnswerer) EnumThreadWindows(GetCurrentThreadId(), Offer, 0);
}

BOOL CALLBACK DialogAnswerer::Offer(HWND window, LPARAM) {
    DialogAnswerer* answerer = currentAnswerer;
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (!answerer || std::string(className) != "#32770" || !IsWindowVisible(window) ||
        answerer->answered_.contains(window))
        return TRUE;
    if (answerer->answer_(window)) answerer->answered_.insert(window);
    return TRUE;
}

ShownBox ReadMessageBox(HWND box) {
    ShownBox shown;
    char text[4096] = {};
    GetWindowTextA(box, text, sizeof text);
    shown.caption = text;
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message box's text control
    shown.text = text;
    // The icon control is the box's only static showing an icon.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        if (!icon) continue;
        shown.errorIcon |= icon == LoadIconA(nullptr, IDI_ERROR);
        shown.warningIcon |= icon == LoadIconA(nullptr, IDI_WARNING);
    }
    return shown;
}

MessageBoxCloser::MessageBoxCloser()
    : answerer_([this](HWND box) {
          boxes.push_back(ReadMessageBox(box));
          PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
          return true;
      }) {}

StartedCommands::StartedCommands() {
    SetCommandStarterForTests([this](const std::string& commandLine, int showMode) {
        lines.push_back(commandLine);
        showModes.push_back(showMode);
    });
}

StartedCommands::~StartedCommands() { SetCommandStarterForTests(nullptr); }

std::string OpeningCommand(const std::string& pagePath) { return DocumentOpenCommand() + pagePath; }

// --- Programs

namespace {

struct WindowSearch {
    DWORD processId;
    std::string className;
    std::string title;
    HWND found = nullptr;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {}, title[256] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    if (owner != search->processId || !IsWindowVisible(window) || className != search->className ||
        title != search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND WaitForWindowOf(DWORD processId, const std::string& className, const std::string& title,
                     DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        WindowSearch search{processId, className, title};
        EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found || GetTickCount() - start > timeoutMs) return search.found;
        Sleep(50);
    }
}

// --- Registry

CsvFiles CoreCsvFiles(const std::string& bytes, const std::string& path) {
    report::ReadResult read = report::ReadRecording(bytes, path);
    EXPECT_TRUE(read.recording) << read.problem;
    CsvFiles files;
    if (!read.recording) return files;
    report::FramesCsvWriter frames(*read.recording,
                                   [&](std::string_view piece) { files.frames += piece; });
    report::EventsCsvWriter events(*read.recording,
                                   [&](std::string_view piece) { files.events += piece; });
    report::WalkRun(*read.recording, {&frames, &events});
    return files;
}

std::string FramesCsvName(const std::string& recordingName) {
    return report::FramesCsvPath(recordingName);
}

std::string EventsCsvName(const std::string& recordingName) {
    return report::EventsCsvPath(recordingName);
}

}  // namespace reporttest
