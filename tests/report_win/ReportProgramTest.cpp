// The real KadrelRapport.exe, started as Explorer starts it when files are dropped on it
// (each path quoted), or without files; its windows are found and answered from outside.
// (The program file's resources are checked with Kadrel.exe's, in tests/resources.)
#include "RecordingReader.h"
#include "ReportPage.h"
#include "ReportProgram.h"
#include "ReportWinTesting.h"
#include "RecordingPicker.h"
#include "SideBySidePage.h"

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
    // Beside the page, its frames for frame-time analysers and its events for spreadsheets.
    const reporttest::CsvFiles csv = reporttest::CoreCsvFiles(bytes, recording);
    EXPECT_EQ(FileBytes(folder / "Kadrel_05.03.2009, 14h07.csv"), csv.frames);
    EXPECT_EQ(FileBytes(folder / "Kadrel_05.03.2009, 14h07 - événements.csv"), csv.events);
    EXPECT_EQ(reporttest::NamesIn(folder.Path()),
              (std::set<std::string>{"Kadrel_05.03.2009, 14h07.txt",
                                     "Kadrel_05.03.2009, 14h07.html",
                                     "Kadrel_05.03.2009, 14h07.csv",
                                     "Kadrel_05.03.2009, 14h07 - événements.csv",
                                     "notes d'été.txt"}));
}

TEST(ReportProgramFile, RecordingsDroppedTogetherGetTheirPagesAndOneComparingThem) {
    reporttest::TemporaryFolder folder;
    const std::string tonight = folder / "Kadrel_06.03.2009, 21h00.txt";
    const std::string lastNight = folder / "Kadrel_05.03.2009, 21h00.txt";
    const std::string tonightBytes = reporttest::RecordingBytes({45, 60});
    const std::string lastNightBytes = reporttest::RecordingBytes({30, 45});
    reporttest::WriteFileBytes(tonight, tonightBytes);
    reporttest::WriteFileBytes(lastNight, lastNightBytes);

    reporttest::StartedProgram program(RapportProgramPath,
                                       Quoted(tonight) + " " + Quoted(lastNight), true);
    ASSERT_TRUE(program.Started()) << RapportProgramPath;
    EXPECT_EQ(program.WaitForExit(generousMs), 0u);

    const std::string comparison = "Kadrel_comparaison_05.03.2009, 21h00_06.03.2009, 21h00.html";
    EXPECT_EQ(reporttest::NamesIn(folder.Path()),
              (std::set<std::string>{
                  "Kadrel_05.03.2009, 21h00.txt", "Kadrel_05.03.2009, 21h00.html",
                  "Kadrel_05.03.2009, 21h00.csv", "Kadrel_05.03.2009, 21h00 - événements.csv",
                  "Kadrel_06.03.2009, 21h00.txt", "Kadrel_06.03.2009, 21h00.html",
                  "Kadrel_06.03.2009, 21h00.csv", "Kadrel_06.03.2009, 21h00 - événements.csv",
                  comparison}));
    const report::Recording first = *report::ReadRecording(lastNightBytes, lastNight).recording;
    const report::Recording second = *report::ReadRecording(tonightBytes, tonight).recording;
    EXPECT_EQ(FileBytes(folder / comparison), report::WriteSideBySidePage({&first, &second}));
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
