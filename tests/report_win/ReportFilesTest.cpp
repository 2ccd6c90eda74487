// The report program on real files, in-process: pages written beside their recordings and
// opened (the opener's command seen through the test seam), one message box per file that
// fails (read and closed by the test), and the other files done all the same.
#include "PageFileWriting.h"
#include "ReportPage.h"
#include "ReportFile.h"
#include "ReportProgram.h"
#include "ReportWinTesting.h"
#include "RecordingReader.h"
#include "SideBySidePage.h"
#include "SharedFileSource.h"
#include "win/ScopedHandle.h"
#include "win/SystemError.h"

#include <gtest/gtest.h>

namespace {

using reporttest::EventsCsvName;
using reporttest::FileBytes;
using reporttest::FramesCsvName;
using reporttest::IsFolder;
using reporttest::NamesIn;
using reporttest::OpeningCommand;
using reporttest::RecordingBytes;
using reporttest::TemporaryFolder;
using reporttest::WriteFileBytes;

const std::string recordingName = "Kadrel_05.03.2009, 14h07.txt";
const std::string pageName = "Kadrel_05.03.2009, 14h07.html";

std::string CorePage(const std::string& bytes, const std::string& path) {
    return report::BuildReportPage(bytes, path).html;
}

std::string SystemRefusal(const std::string& what, const std::string& path, DWORD code) {
    return what + " :\r\n" + path + "\r\n\r\n" + SystemErrorText(code);
}

TEST(ReportFiles, AGoodFileGetsItsPageOpenedAndAFileThatIsNoRecordingOneMessage) {
    TemporaryFolder folder;
    const std::string notes = folder / "notes de vol.txt";
    const std::string notesBytes = "Décollage à 14 h, vent du nord.\r\nAtterrissage à 15 h.\r\n";
    const std::string recording = folder / recordingName;
    const std::string recordingBytes = RecordingBytes({30, 45, 60});
    WriteFileBytes(notes, notesBytes);
    WriteFileBytes(recording, recordingBytes);

    reporttest::StartedCommands opened;
    reporttest::MessageBoxCloser messages;
    EXPECT_EQ(RunReportProgram({notes, recording}), 1);

    EXPECT_EQ(FileBytes(folder / pageName), CorePage(recordingBytes, recording));
    EXPECT_EQ(opened.lines, std::vector<std::string>{OpeningCommand(folder / pageName)});
    EXPECT_EQ(opened.showModes, std::vector<int>{SW_SHOWNORMAL});
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].caption, ReportProgramTitle);
    EXPECT_EQ(messages.boxes[0].text, report::BuildReportPage(notesBytes, notes).problem);
    EXPECT_TRUE(messages.boxes[0].warningIcon);
    // No page for the notes, and nothing else left behind.
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{"notes de vol.txt", recordingName, pageName,
                                     FramesCsvName(recordingName), EventsCsvName(recordingName)}));
}

TEST(ReportFiles, ARecordingKadrelIsWritingIsReadAndItsPageRenewed) {
    TemporaryFolder folder;
    const std::string recording = folder / recordingName;
    // Open as Kadrel keeps it while recording: for writing, shared for reading only.
    ScopedHandle writer(CreateFileA(recording.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(writer.Get(), INVALID_HANDLE_VALUE);
    std::string written = RecordingBytes({30, 45});
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(writer.Get(), written.data(), DWORD(written.size()), &count, nullptr));

    reporttest::StartedCommands opened;
    reporttest::MessageBoxCloser messages;
    EXPECT_EQ(RunReportProgram({recording}), 0);
    EXPECT_EQ(FileBytes(folder / pageName), CorePage(written, recording));

    // More lines meanwhile: a second run replaces the page with the longer recording's.
    const std::string more = "Marque 9 à 14:30:00\r\n60\t60\r\n";
    ASSERT_TRUE(WriteFile(writer.Get(), more.data(), DWORD(more.size()), &count, nullptr));
    written += more;
    EXPECT_EQ(RunReportProgram({recording}), 0);
    EXPECT_EQ(FileBytes(folder / pageName), CorePage(written, recording));

    EXPECT_EQ(opened.lines.size(), 2u);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(ReportFiles, AFileThatCannotBeReadGetsTheSystemsReasonAndTheNextIsStillDone) {
    TemporaryFolder folder;
    const std::string locked = folder / "Kadrel_01.02.2009, 10h00.txt";
    WriteFileBytes(locked, RecordingBytes({40}));
    ScopedHandle noSharing(CreateFileA(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(noSharing.Get(), INVALID_HANDLE_VALUE);
    CreateDirectoryA((folder / "Kadrel_02.02.2009, 10h00.txt").c_str(), nullptr);
    const struct {
        std::string path;
        DWORD error;
    } cases[] = {
        {folder / "Kadrel_03.02.2009, 10h00.txt", ERROR_FILE_NOT_FOUND},
        {folder / "absent\\Kadrel_03.02.2009, 10h00.txt", ERROR_PATH_NOT_FOUND},
        {locked, ERROR_SHARING_VIOLATION},
        {folder / "Kadrel_02.02.2009, 10h00.txt", ERROR_ACCESS_DENIED},  // a folder
    };
    const std::string good = folder / recordingName;
    WriteFileBytes(good, RecordingBytes({50}));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::set<std::string> goodFiles = {pageName, FramesCsvName(recordingName),
                                                 EventsCsvName(recordingName)};
        for (const std::string& name : goodFiles)
            DeleteFileA((folder / name).c_str());
        const std::set<std::string> before = NamesIn(folder.Path());
        reporttest::StartedCommands opened;
        reporttest::MessageBoxCloser messages;
        EXPECT_EQ(RunReportProgram({c.path, good}), 1);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  SystemRefusal("Le fichier suivant n'a pas pu être lu", c.path, c.error));
        EXPECT_TRUE(messages.boxes[0].errorIcon);
        EXPECT_EQ(opened.lines, std::vector<std::string>{OpeningCommand(folder / pageName)});
        std::set<std::string> after = NamesIn(folder.Path());
        for (const std::string& name : goodFiles)
            after.erase(name);
        EXPECT_EQ(after, before);  // no page, nothing else either
    }
}

TEST(ReportFiles, APageThatCannotBeWrittenLeavesNoHalfPageAndTheNextIsStillDone) {
    const std::string blockedName = "Kadrel_01.02.2009, 10h00.txt";
    const std::string blockedPage = "Kadrel_01.02.2009, 10h00.html";
    ScopedHandle heldPage;
    const struct {
        const char* what;
        std::function<void(const std::string& pagePath)> block;
    } cases[] = {
        {"a folder bears the page's name",
         [](const std::string& page) { CreateDirectoryA(page.c_str(), nullptr); }},
        {"an earlier page is held open by a program that lets no one replace it",
         [&](const std::string& page) {
             WriteFileBytes(page, "<p>page d'avant</p>");
             *heldPage.Receive() = CreateFileA(page.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        WriteFileBytes(folder / blockedName, RecordingBytes({40}));
        WriteFileBytes(folder / recordingName, RecordingBytes({50}));
        c.block(folder / blockedPage);
        const std::optional<std::string> earlierPage = FileBytes(folder / blockedPage);

        reporttest::StartedCommands opened;
        reporttest::MessageBoxCloser messages;
        EXPECT_EQ(RunReportProgram({folder / blockedName, folder / recordingName}), 1);

        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, SystemRefusal("La page du rapport n'a pas pu être écrite",
                                                        folder / blockedPage, ERROR_ACCESS_DENIED));
        EXPECT_TRUE(messages.boxes[0].errorIcon);
        EXPECT_EQ(FileBytes(folder / blockedPage), earlierPage);  // as it was
        // The next file's page is there and opened; no temporary file is left behind.
        EXPECT_EQ(opened.lines, std::vector<std::string>{OpeningCommand(folder / pageName)});
        // The blocked recording's CSV files, written before its page, stay.
        EXPECT_EQ(NamesIn(folder.Path()),
                  (std::set<std::string>{blockedName, blockedPage, FramesCsvName(blockedName),
                                         EventsCsvName(blockedName), recordingName, pageName,
                                         FramesCsvName(recordingName),
                                         EventsCsvName(recordingName)}));
        heldPage.Close();
    }
}

// A folder bears the frames' file's name: no page without its CSV files, nothing left
// behind, and the system's reason.
TEST(ReportFiles, ACsvFileThatCannotBeWrittenLeavesNoPage) {
    TemporaryFolder folder;
    const std::string recording = folder / recordingName;
    WriteFileBytes(recording, RecordingBytes({50}));
    const std::string framesCsv = folder / FramesCsvName(recordingName);
    ASSERT_TRUE(CreateDirectoryA(framesCsv.c_str(), nullptr));

    reporttest::StartedCommands opened;
    reporttest::MessageBoxCloser messages;
    EXPECT_EQ(RunReportProgram({recording}), 1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              SystemRefusal("Un fichier CSV du rapport n'a pas pu être écrit", framesCsv,
                            ERROR_ACCESS_DENIED));
    EXPECT_TRUE(opened.lines.empty());
    EXPECT_TRUE(IsFolder(framesCsv));
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{recordingName, FramesCsvName(recordingName)}));
}

// The short form of an existing file's path (KADREL~1.TXT), as older Explorers hand
// dropped files over.
std::string ShortPath(const std::string& path) {
    char shortPath[MAX_PATH] = {};
    GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    return shortPath;
}

TEST(ReportFiles, PathsWithBlanksCommasAndAccentsRelativeOrShort) {
    TemporaryFolder folder;
    const std::string summer = folder / "Vols d'été, 2009";
    ASSERT_TRUE(CreateDirectoryA(summer.c_str(), nullptr));
    enum class Given { whole, relative, inShortForm };
    const struct {
        std::string file;
        Given given;       // how the command line names it
        std::string page;  // the full path of the page expected
    } cases[] = {
        {summer + "\\" + recordingName, Given::whole, summer + "\\" + pageName},
        {summer + "\\Kadrel_05.03.2009, 14h07 (réglages à l'essai).txt", Given::whole,
         summer + "\\Kadrel_05.03.2009, 14h07 (réglages à l'essai).html"},
        {summer + "\\enregistrement sans extension", Given::whole,
         summer + "\\enregistrement sans extension.html"},
        {summer + "\\" + recordingName, Given::relative, summer + "\\" + pageName},
        {summer + "\\" + recordingName, Given::inShortForm, summer + "\\" + pageName},
    };
    char previousFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previousFolder);
    ASSERT_TRUE(SetCurrentDirectoryA(summer.c_str()));
    for (const auto& c : cases) {
        const std::string bytes = RecordingBytes({45, 60});
        WriteFileBytes(c.file, bytes);
        DeleteFileA(c.page.c_str());
        const std::string argument = c.given == Given::whole      ? c.file
                                     : c.given == Given::relative ? c.file.substr(summer.size() + 1)
                                                                  : ShortPath(c.file);
        SCOPED_TRACE(argument);
        if (c.given == Given::inShortForm) {
            ASSERT_EQ(argument.find(' '), std::string::npos);
        }

        reporttest::StartedCommands opened;
        reporttest::MessageBoxCloser messages;
        EXPECT_EQ(RunReportProgram({argument}), 0);
        EXPECT_EQ(FileBytes(c.page), CorePage(bytes, c.file));
        EXPECT_EQ(opened.lines, std::vector<std::string>{OpeningCommand(c.page)});
        EXPECT_TRUE(messages.boxes.empty());
    }
    SetCurrentDirectoryA(previousFolder);
}

// Named like its page or like its frames' CSV file.
TEST(ReportFiles, ARecordingNamedLikeItsPageIsNotReplacedByIt) {
    for (const std::string& name : {pageName, FramesCsvName(recordingName)}) {
        SCOPED_TRACE(name);
        TemporaryFolder folder;
        const std::string misnamed = folder / name;
        const std::string bytes = RecordingBytes({30});
        WriteFileBytes(misnamed, bytes);

        reporttest::StartedCommands opened;
        reporttest::MessageBoxCloser messages;
        EXPECT_EQ(RunReportProgram({misnamed}), 1);
        EXPECT_EQ(FileBytes(misnamed), bytes);
        ASSERT_EQ(messages.boxes.size(), 1u);
        // Told to rename it, rather than failing to write over it.
        EXPECT_NE(messages.boxes[0].text.find(misnamed), std::string::npos)
            << messages.boxes[0].text;
        EXPECT_NE(messages.boxes[0].text.find("renommez-le en «\xA0.txt\xA0»"),
                  std::string::npos)
            << messages.boxes[0].text;
        EXPECT_TRUE(opened.lines.empty());
        EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{name});
    }
}

std::string AllBytes(const report::RecordingSource& source) {
    std::string bytes;
    source.Read([&](std::string_view piece) { bytes += piece; });
    return bytes;
}

// The report reads a recording twice or more: every read gives the bytes the file held when it
// was opened, while Kadrel goes on writing; a file cut shorter since cannot be read again.
TEST(ReportFiles, EveryReadOfARecordingGivesTheBytesItHeldWhenOpened) {
    TemporaryFolder folder;
    const std::string file = folder / "Kadrel_05.03.2009, 14h07.txt";
    const std::string first(3 * 1024 * 1024 + 5, 'a');  // more than one piece
    WriteFileBytes(file, first);
    const SharedFileOpening opened = OpenSharedFile(file, LargestRecordingBytes);
    ASSERT_TRUE(opened.source) << opened.error;

    ScopedHandle writer(CreateFileA(file.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(writer.Get(), INVALID_HANDLE_VALUE) << GetLastError();
    ASSERT_TRUE(SetFilePointerEx(writer.Get(), LARGE_INTEGER{}, nullptr, FILE_END));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer.Get(), "more", 4, &written, nullptr));
    EXPECT_EQ(AllBytes(*opened.source), first);
    EXPECT_EQ(AllBytes(*opened.source), first);

    LARGE_INTEGER shorter{};
    shorter.QuadPart = 1000;
    ASSERT_TRUE(SetFilePointerEx(writer.Get(), shorter, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(writer.Get()));
    EXPECT_THROW(AllBytes(*opened.source), report::SourceReadError);
}

// The reading and the writing underneath, at their limits.
TEST(ReportFiles, ReadingStopsAtTheLimitAndWritingReplacesWhole) {
    TemporaryFolder folder;
    const std::string file = folder / "dix.txt";
    WriteFileBytes(file, "0123456789");
    {
        const SharedFileOpening opened = OpenSharedFile(file, 10);
        ASSERT_EQ(opened.error, DWORD(ERROR_SUCCESS));
        EXPECT_EQ(AllBytes(*opened.source), "0123456789");
        EXPECT_EQ(OpenSharedFile(file, 9).error, DWORD(ERROR_FILE_TOO_LARGE));
        EXPECT_FALSE(OpenSharedFile(file, 9).source);
    }  // closed: the file is replaced below

    // Larger than one write of the writer, over a longer earlier file.
    std::string large(3 * 1024 * 1024 + 17, 'x');
    for (size_t i = 0; i < large.size(); i += 1000)
        large[i] = char('a' + i % 26);
    EXPECT_EQ(WriteWholeFile(file, large + large), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(WriteWholeFile(file, large), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(FileBytes(file), large);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"dix.txt"});
}

}  // namespace

namespace {

report::Recording RecordingIn(const std::string& bytes, const std::string& path) {
    return *report::ReadRecording(bytes, path).recording;
}

}  // namespace

// Tonight's recording given before last night's, in another folder, a file that is no
// recording between them: the comparison holds the two recordings, oldest first, beside it.
TEST(ReportFiles, RecordingsGivenTogetherAreAlsoComparedOnAPageBesideTheOldest) {
    TemporaryFolder folder;
    const std::string earlier = folder / "avant";
    ASSERT_TRUE(CreateDirectoryA(earlier.c_str(), nullptr));
    const std::string tonight = folder / "Kadrel_06.03.2009, 21h00.txt";
    const std::string lastNight = earlier + "\\Kadrel_05.03.2009, 21h00.txt";
    const std::string notes = folder / "notes.txt";
    const std::string tonightBytes = RecordingBytes({45, 60}),
                      lastNightBytes = RecordingBytes({30});
    WriteFileBytes(tonight, tonightBytes);
    WriteFileBytes(lastNight, lastNightBytes);
    WriteFileBytes(notes, "Rien de Kadrel ici.\r\n");

    const std::string comparison =
        earlier + "\\Kadrel_comparaison_05.03.2009, 21h00_06.03.2009, 21h00.html";
    const struct {
        const char* what;
        bool blocked;  // a folder bears the comparison page's name
    } cases[] = {{"written", false}, {"not writable", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.blocked) {
            ASSERT_TRUE(CreateDirectoryA(comparison.c_str(), nullptr));
        }
        reporttest::StartedCommands opened;
        reporttest::MessageBoxCloser messages;
        EXPECT_EQ(RunReportProgram({tonight, notes, lastNight}), 1);

        const std::string tonightPage = folder / "Kadrel_06.03.2009, 21h00.html";
        const std::string lastNightPage = earlier + "\\Kadrel_05.03.2009, 21h00.html";
        EXPECT_EQ(FileBytes(tonightPage), CorePage(tonightBytes, tonight));
        EXPECT_EQ(FileBytes(lastNightPage), CorePage(lastNightBytes, lastNight));
        std::vector<std::string> expectedOpened = {OpeningCommand(tonightPage),
                                                   OpeningCommand(lastNightPage)};
        ASSERT_GE(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  report::BuildReportPage("Rien de Kadrel ici.\r\n", notes).problem);
        if (c.blocked) {
            ASSERT_EQ(messages.boxes.size(), 2u);
            EXPECT_EQ(
                messages.boxes[1].text,
                SystemRefusal("La page de comparaison des enregistrements n'a pas pu être écrite",
                              comparison, ERROR_ACCESS_DENIED));
            EXPECT_TRUE(messages.boxes[1].errorIcon);
            EXPECT_TRUE(IsFolder(comparison));
        } else {
            EXPECT_EQ(messages.boxes.size(), 1u);
            const report::Recording first = RecordingIn(lastNightBytes, lastNight);
            const report::Recording second = RecordingIn(tonightBytes, tonight);
            EXPECT_EQ(FileBytes(comparison), report::WriteSideBySidePage({&first, &second}));
            expectedOpened.push_back(OpeningCommand(comparison));
        }
        EXPECT_EQ(opened.lines, expectedOpened);
        // Nothing else beside it: no temporary file left behind.
        EXPECT_EQ(NamesIn(earlier),
                  (std::set<std::string>{"Kadrel_05.03.2009, 21h00.txt",
                                         "Kadrel_05.03.2009, 21h00.html",
                                         "Kadrel_05.03.2009, 21h00.csv",
                                         "Kadrel_05.03.2009, 21h00 - événements.csv",
                                         comparison.substr(earlier.size() + 1)}));
        if (c.blocked)
            RemoveDirectoryA(comparison.c_str());
        else
            DeleteFileA(comparison.c_str());
    }
}
