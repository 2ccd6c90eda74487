// The real KadrelRapport.exe, started as Explorer starts it when files are dropped on it
// (each path quoted), or without files; its windows are found and answered from outside.
// (The program file's resources are checked with Kadrel.exe's, in tests/resources.)
#include "ReportPage.h"
#include "ReportProgram.h"
#include "ReportWinTesting.h"
#include "RecordingPicker.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using reporttest::FileBytes;
using reporttest::RapportProgramPath;
using reporttest::WaitForWindowOf;

constexpr DWORD generousMs = 60000;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

TEST(ReportProgramFile, DroppedFilesGetTheirPagesAndAFailureItsBoxAndACodeOtherThanZero) {
    reporttest::TemporaryFolder folder;
    const std::string recording = folder / "Kadrel_05.03.2009, 14h07.txt";
    const std::string bytes = reporttest::RecordingBytes({30, 45, 60});
    reporttest::WriteFileBytes(recording, bytes);
    const std::string notes = folder / "notes d'été.txt";
    reporttest::WriteFileBytes(notes, "Rien de Kadrel ici.\r\n");

    reporttest::StartedProgram program(RapportProgramPath, Quoted(recording) + " " + Quoted(notes),
                                       true);
    ASSERT_TRUE(program.Started()) << RapportProgramPath;
    HWND box = WaitForWindowOf(program.Id(), "#32770", ReportProgramTitle, generousMs);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(reporttest::ReadMessageBox(box).text,
              report::BuildReportPage("Rien de Kadrel ici.\r\n", notes).problem);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.WaitForExit(generousMs), 1u);

    EXPECT_EQ(FileBytes(folder / "Kadrel_05.03.2009, 14h07.html"),
              report::BuildReportPage(bytes, recording).html);
    EXPECT_EQ(reporttest::NamesIn(folder.Path()),
              (std::set<std::string>{"Kadrel_05.03.2009, 14h07.txt",
                                     "Kadrel_05.03.2009, 14h07.html", "notes d'été.txt"}));
}

TEST(ReportProgramFile, WithoutFilesItOffersTheDialogAndEndsQuietlyWhenCancelled) {
    reporttest::StartedProgram program(RapportProgramPath, "", true);
    ASSERT_TRUE(program.Started()) << RapportProgramPath;
    HWND dialog = WaitForWindowOf(program.Id(), "#32770", RecordingPickerTitle, generousMs);
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(program.WaitForExit(generousMs), 0u);
}

}  // namespace
