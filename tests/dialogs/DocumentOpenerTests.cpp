// The document opener: the command line each kind of target gets (seen through the test
// seam of the command start), the question for batch files, and Notepad started for real.
#include "DocumentOpener.h"
#include "TestWindows.h"
#include "VPrompt.h"
#include "win/CommandStart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Started {
    std::string commandLine;
    int showMode;
    bool operator==(const Started&) const = default;
};

// Collects the command lines instead of starting them, for the life of the object.
class CommandsSeen {
public:
    CommandsSeen() {
        SetCommandStarterForTests([this](const std::string& commandLine, int showMode) {
            seen.push_back({commandLine, showMode});
        });
    }
    CommandsSeen(const CommandsSeen&) = delete;
    CommandsSeen& operator=(const CommandsSeen&) = delete;
    ~CommandsSeen() { SetCommandStarterForTests(nullptr); }

    std::vector<Started> seen;
};

// The system folder's own programs, whatever lies in the current folder.
std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}
const std::string shell = "\"" + SystemFolder() + "\\rundll32.exe\" url.dll,FileProtocolHandler ";
const std::string notepad = "\"" + SystemFolder() + "\\notepad.exe\" ";

TEST(OpenDocument, TargetsWithoutQuestionGoToNotepadOrTheShellUnchanged) {
    const struct {
        const char* target;
        std::string command;
    } cases[] = {
        {"C:\\FSX\\fsx.CFG", notepad},
        {"C:\\Windows\\system.sys", notepad},
        {"https://www.vorn.example/Vorn/Programmes/Kadrel/index.asp", shell},
        {"C:\\Mes documents\\vol du jour.txt", shell},  // blanks and all, unquoted
        {"C:\\lance.bat ", shell},                      // a trailing blank: not a batch file
        {"C:\\lance.bat.txt", shell},
    };
    for (const auto& c : cases) {
        CommandsSeen commands;
        OpenDocument(c.target, SW_SHOWNORMAL);
        EXPECT_EQ(commands.seen, (std::vector<Started>{{c.command + c.target, SW_SHOWNORMAL}}));
    }
}

TEST(OpenDocument, ABatchFileIsRunOnlyWhenTheUserSaysSo) {
    const std::string target = "C:\\JEUX\\LANCE.BAT";
    std::string question, caption;
    std::vector<std::string> buttons;
    bool warningIcon = false;
    const struct {
        std::function<void(TVPrompt&)> answer;
        std::string command;
    } cases[] = {
        {[](TVPrompt& p) { SendMessageA(p.Btns[1]->Handle(), BM_CLICK, 0, 0); }, shell},
        {[](TVPrompt& p) { SendMessageA(p.Btns[0]->Handle(), BM_CLICK, 0, 0); }, notepad},
        {[](TVPrompt& p) { PostMessageA(p.Handle(), WM_CLOSE, 0, 0); }, notepad},
    };
    for (const auto& c : cases) {
        CommandsSeen commands;
        uitest::Soon answer([&] {
            auto* prompt = dynamic_cast<TVPrompt*>(ui::Control::FromHandle(GetActiveWindow()));
            ASSERT_NE(prompt, nullptr);
            question = prompt->Msg;
            caption = prompt->Caption();
            buttons.clear();
            for (const auto& button : prompt->Btns)
                buttons.push_back(button->Caption());
            warningIcon = prompt->Img && prompt->Img->Icon() == LoadIconA(nullptr, IDI_EXCLAMATION);
            c.answer(*prompt);
        });
        OpenDocument(target, SW_SHOWMINIMIZED);
        EXPECT_EQ(commands.seen, (std::vector<Started>{{c.command + target, SW_SHOWMINIMIZED}}));
    }
    EXPECT_EQ(question,
              "Attention, ce fichier va exécuter certaines opérations.\r\n\r\n"
              "Voulez-vous l'afficher ou l'exécuter ?");
    EXPECT_EQ(caption, "Attention !");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Afficher", "Exécuter"}));
    EXPECT_TRUE(warningIcon);
}

struct NotepadSearch {
    std::string fileName;
    HWND found = nullptr;
};

BOOL CALLBACK FindNotepad(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<NotepadSearch*>(data);
    if (IsWindowVisible(window) && uitest::ClassOf(window) == "Notepad" &&
        uitest::TextOf(window).find(search->fileName) != std::string::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND NotepadShowing(const std::string& fileName) {
    NotepadSearch search{fileName};
    EnumWindows(FindNotepad, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(OpenDocument, ACfgFileReallyOpensInNotepad) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string fileName = "essai_" + std::to_string(GetCurrentProcessId()) + ".cfg";
    const std::string path = std::string(folder) + fileName;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    OpenDocument(path, SW_SHOWNORMAL);
    HWND notepad = nullptr;
    EXPECT_TRUE(
        uitest::PumpUntil([&] { return (notepad = NotepadShowing(fileName)) != nullptr; }, 60000));
    if (notepad) {
        PostMessageA(notepad, WM_CLOSE, 0, 0);
        EXPECT_TRUE(uitest::PumpUntil([&] { return !IsWindow(notepad); }, 60000));
    }
    DeleteFileA(path.c_str());
}

}  // namespace
