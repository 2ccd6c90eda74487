// The report program started without files: its file dialog opens on the desktop folder
// (this test program's own, see main.cpp) with Kadrel's recordings as the filter; the test
// looks into the real dialog from within its message loop, then cancels it or picks files.
#include "RecordingPicker.h"
#include "ReportPage.h"
#include "ReportProgram.h"
#include "ReportWinTesting.h"
#include "win/Startup.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

namespace {

using reporttest::FileBytes;
using reporttest::NamesIn;
using reporttest::RecordingBytes;
using reporttest::WriteFileBytes;

std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Folder paths come with or without a final backslash depending on where they are read; both sides
// of a comparison go through here first.
std::string Trimmed(std::string folder) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

// What the dialog shows.
struct SeenDialog {
    // Counts only the looks that found no file listed; AnswerDialog uses it to stop waiting.
    int looks = 0;
    bool found = false;
    std::string folder;
    std::vector<std::string> filters;
    int chosenFilter = -1;
    std::vector<std::string> listedFiles;
};

// EnumChildWindows also walks the children of children, which is needed because the file list sits
// inside another window of the dialog. Returning FALSE ends the walk at the first list view; if
// there is none, the caller's handle stays null.
BOOL CALLBACK FindList(HWND child, LPARAM found) {
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (std::string(className) != WC_LISTVIEWA) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// Called again at each look while the dialog is still filling, so the lists are cleared and read
// afresh instead of growing.
void ReadDialog(HWND dialog, SeenDialog& seen) {
    seen.found = true;
    char folder[MAX_PATH] = {};
    SendMessageA(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    seen.folder = folder;

    HWND filterBox = GetDlgItem(dialog, cmb1);
    seen.filters.clear();
    const LRESULT filters = SendMessageA(filterBox, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < filters; ++i) {
        char text[256] = {};
        SendMessageA(filterBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        seen.filters.push_back(text);
    }
    seen.chosenFilter = int(SendMessageA(filterBox, CB_GETCURSEL, 0, 0));

    HWND list = nullptr;
    EnumChildWindows(dialog, FindList, reinterpret_cast<LPARAM>(&list));
    seen.listedFiles.clear();
    // Until the list view exists the count is 0, which AnswerDialog takes as a dialog that is not
    // ready yet.
    const LRESULT items = list ? SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < items; ++i) {
        char text[MAX_PATH] = {};
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        // The message carries a pointer to item, which the list can follow only because the dialog
        // runs in this same process.
        SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        seen.listedFiles.push_back(text);
    }
}

// Answers the file dialog once it shows its files (or after a few seconds), with action.
reporttest::DialogAnswerer AnswerDialog(SeenDialog& seen, std::function<void(HWND)> action) {
    // Returning false asks for another look later, true means the dialog has been dealt with. seen
    // is captured by reference, so it must outlive the answerer; action is copied.
    return reporttest::DialogAnswerer([&seen, action](HWND dialog) {
        // Any other box counts as a failure but is still closed with OK, otherwise the call that
        // opened it would never return and the test would hang.
        if (TextOf(dialog) != RecordingPickerTitle) {
            ADD_FAILURE() << "unexpected box: " << reporttest::ReadMessageBox(dialog).text;
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return true;
        }
        ReadDialog(dialog, seen);
        // The counter moves only when the list is empty. The hundredth empty look goes on to the
        // action anyway, so an empty folder ends in failed checks rather than an endless wait.
        if (seen.listedFiles.empty() && ++seen.looks < 100) return false;
        action(dialog);
        return true;
    });
}

// Compares the start of the name only, because Windows may show file names without their
// extension.
bool Listed(const SeenDialog& seen, const std::string& start) {
    for (const std::string& name : seen.listedFiles)
        if (name.rfind(start, 0) == 0) return true;
    return false;
}

class RecordingPicker : public testing::Test {
protected:
    void SetUp() override {
        desktop_ = Trimmed(DesktopFolder());
        ASSERT_TRUE(reporttest::IsFolder(desktop_)) << desktop_;
    }
    // Deletes every file found in the desktop folder, whoever wrote it, so these tests must run
    // only with that folder pointed at the test program's own.
    void TearDown() override {
        for (const std::string& name : NamesIn(desktop_))
            DeleteFileA((desktop_ + "\\" + name).c_str());
    }
    std::string OnDesktop(const std::string& name) const { return desktop_ + "\\" + name; }

    std::string desktop_;
};

TEST_F(RecordingPicker, OpensOnTheDesktopWithKadrelsRecordingsAndCancellingWritesNothing) {
    WriteFileBytes(OnDesktop("Kadrel_01.02.2009, 10h00.txt"), RecordingBytes({40}));
    WriteFileBytes(OnDesktop("notes.txt"), "rien à voir\r\n");
    const std::set<std::string> before = NamesIn(desktop_);

    SeenDialog seen;
    reporttest::StartedCommands opened;
    {
        // The answerer must exist before RunReportProgram, which does not return while its dialog
        // is open. The inner block ends it before seen is checked.
        auto answer =
            AnswerDialog(seen, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(RunReportProgram({}), 0);
    }
    ASSERT_TRUE(seen.found) << "no dialog";
    // Compared without regard to case, as Windows paths are.
    EXPECT_EQ(lstrcmpiA(Trimmed(seen.folder).c_str(), desktop_.c_str()), 0) << seen.folder;
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"Enregistrements de Kadrel (Kadrel_*.txt)",
                                                      "Tous les fichiers (*.*)"}));
    EXPECT_EQ(seen.chosenFilter, 0);
    EXPECT_TRUE(Listed(seen, "Kadrel_01.02.2009, 10h00"));
    // notes.txt is in the folder but must not be listed: the filter is really applied, not just
    // shown in the box.
    EXPECT_FALSE(Listed(seen, "notes"));

    // Cancelling is not an error: the exit code is 0, no page is added to the folder and nothing
    // is opened.
    EXPECT_EQ(NamesIn(desktop_), before);
    EXPECT_TRUE(opened.lines.empty());
}

TEST_F(RecordingPicker, SeveralPickedRecordingsAllGetTheirPagesAndOneComparingThem) {
    const std::string first = OnDesktop("Kadrel_01.02.2009, 10h00.txt");
    const std::string second = OnDesktop("Kadrel_02.02.2009, 21h30.txt");
    WriteFileBytes(first, RecordingBytes({40}));
    WriteFileBytes(second, RecordingBytes({25, 50}));

    SeenDialog seen;
    reporttest::StartedCommands opened;
    {
        auto answer = AnswerDialog(seen, [](HWND dialog) {
            // Both names typed into the file name box, as the dialog writes a multiple choice.
            const std::string names =
                "\"Kadrel_01.02.2009, 10h00.txt\" \"Kadrel_02.02.2009, 21h30.txt\"";
            // The name box is normally the combo box cmb13; some forms of the dialog have the
            // plain edit box edt1 instead.
            HWND nameBox = GetDlgItem(dialog, cmb13);
            if (!nameBox) nameBox = GetDlgItem(dialog, edt1);
            SetWindowTextA(nameBox, names.c_str());
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(RunReportProgram({}), 0);
    }
    ASSERT_TRUE(seen.found) << "no dialog";
    const std::string firstPage = OnDesktop("Kadrel_01.02.2009, 10h00.html");
    const std::string secondPage = OnDesktop("Kadrel_02.02.2009, 21h30.html");
    // The pages on disk must be exactly what BuildReportPage gives for the same bytes and path.
    EXPECT_EQ(FileBytes(firstPage), report::BuildReportPage(*FileBytes(first), first).html);
    EXPECT_EQ(FileBytes(secondPage), report::BuildReportPage(*FileBytes(second), second).html);
    // Picked together, they are compared too: that page opens last.
    const std::string comparison =
        OnDesktop("Kadrel_comparaison_01.02.2009, 10h00_02.02.2009, 21h30.html");
    EXPECT_TRUE(FileBytes(comparison).has_value());
    // The order counts: each recording's page in the order picked, then the comparison.
    EXPECT_EQ(opened.lines, (std::vector<std::string>{reporttest::OpeningCommand(firstPage),
                                                      reporttest::OpeningCommand(secondPage),
                                                      reporttest::OpeningCommand(comparison)}));
}

}  // namespace
