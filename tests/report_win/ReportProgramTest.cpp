// The real KadrelRapport.exe, started as Explorer starts it when files are dropped on it
// (each path quoted), or without files; its windows are found and answered from outside.
// Then the program file itself: manifest, version information and icon.
#include "RecordingReader.h"
#include "ReportPage.h"
#include "ReportProgram.h"
#include "ReportWinTesting.h"
#include "RecordingPicker.h"
#include "SideBySidePage.h"
#include "ResourceReading.h"
#include "resource.h"
#include "version.h"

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
                  "Kadrel_06.03.2009, 21h00.txt", "Kadrel_06.03.2009, 21h00.html", comparison}));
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

#ifdef _WIN64
const char* const thisArchitecture = "amd64";
#else
const char* const thisArchitecture = "x86";
#endif

// The manifest in the program file and the release's one: the same identity, Kadrel's
// version, never elevated, the Common Controls 6 and nothing of the simulator.
TEST(ReportProgramFile, ManifestsNameTheProgramWithKadrelsVersion) {
    DataFileModule program(RapportProgramPath);
    ASSERT_NE(program.get(), nullptr);
    const struct {
        std::string manifest;
        const char* architecture;
    } manifests[] = {
        {ResourceBytes(program.get(), RT_MANIFEST, MAKEINTRESOURCEA(1)), thisArchitecture},
        {FileText(reporttest::RapportReleaseManifestPath), "x86"},
    };
    for (const auto& m : manifests) {
        SCOPED_TRACE(m.architecture);
        ASSERT_FALSE(m.manifest.empty());
        const std::string identity = FirstElement(m.manifest, "assemblyIdentity");
        EXPECT_EQ(AttributeValue(identity, "name"), "VornSoft.KadrelRapport");
        EXPECT_EQ(AttributeValue(identity, "version"), KADREL_VERSION_TEXT);
        EXPECT_EQ(AttributeValue(identity, "processorArchitecture"), m.architecture);
        EXPECT_EQ(AttributeValue(FirstElement(m.manifest, "requestedExecutionLevel"), "level"),
                  "asInvoker");
        const std::string dependency =
            FirstElement(m.manifest.substr(m.manifest.find("<dependency")), "assemblyIdentity");
        EXPECT_EQ(AttributeValue(dependency, "name"), "Microsoft.Windows.Common-Controls");
        EXPECT_EQ(AttributeValue(dependency, "version"), "6.0.0.0");
        EXPECT_EQ(AttributeValue(dependency, "processorArchitecture"), m.architecture);
        EXPECT_EQ(m.manifest.find("SimConnect"), std::string::npos);
    }

    ACTCTXA request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = RapportProgramPath.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    ActivationContext context(request);
    EXPECT_TRUE(context.valid()) << "CreateActCtx failed, error " << context.error();
}

TEST(ReportProgramFile, VersionInformationIsKadrelsVersionInFrench) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(RapportProgramPath.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(RapportProgramPath.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    const DWORD expectedMs = MAKELONG(KADREL_VERSION_MINOR, KADREL_VERSION_MAJOR);
    const DWORD expectedLs = MAKELONG(KADREL_VERSION_BUILD, KADREL_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwProductVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwProductVersionLS, expectedLs);

    const std::pair<const char*, std::string> texts[] = {
        {"OriginalFilename", "KadrelRapport.exe"},
        {"InternalName", "KadrelRapport"},
        {"ProductName", "Kadrel"},
        {"CompanyName", "Vorn Soft"},
        {"FileVersion", KADREL_VERSION_TEXT},
        {"ProductVersion", KADREL_VERSION_TEXT},
    };
    for (const auto& [name, expected] : texts) {
        const std::string path = std::string("\\StringFileInfo\\040C04E4\\") + name;
        const char* value = nullptr;
        ASSERT_TRUE(VerQueryValueA(block.data(), path.c_str(), (void**)&value, &length)) << name;
        EXPECT_EQ(std::string(value), expected) << name;
    }
}

TEST(ReportProgramFile, IconComesInThreeSizes) {
    DataFileModule program(RapportProgramPath);
    ASSERT_NE(program.get(), nullptr);
    const std::string group =
        ResourceBytes(program.get(), RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_KADREL_RAPPORT));
    ASSERT_GE(group.size(), 6u) << "no icon group";
    const auto* bytes = reinterpret_cast<const unsigned char*>(group.data());
    std::set<int> widths;
    for (unsigned i = 0; i < unsigned(bytes[4] | bytes[5] << 8) && 6 + 14 * i < group.size(); ++i)
        widths.insert(bytes[6 + 14 * i]);  // one 14-byte entry per image after the header
    EXPECT_EQ(widths, (std::set<int>{16, 32, 48}));

    for (int size : {16, 32, 48}) {
        IconHolder icon(static_cast<HICON>(LoadImageA(
            program.get(), MAKEINTRESOURCEA(IDI_KADREL_RAPPORT), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        BitmapHolder colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap{};
        ASSERT_TRUE(colour && GetObjectA(colour.get(), sizeof bitmap, &bitmap)) << size;
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
    }
}

}  // namespace
