// Version numbers from version resources, and the program's version text.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>

#include "win/FileVersion.h"
#include "win/Startup.h"
#include "StartedProgram.h"
#include "TestRegistry.h"

namespace {

TEST(GetFileVersion, ReadsTheFourNumbersOfTheFixedFileInfo) {
    // test_version.rc gives this program the version 1.2.3.1234.
    EXPECT_EQ(GetFileVersion(ProgramFilePath()), (VersionNumbers{1, 2, 3, 1234}));
}

TEST(GetFileVersion, FilesWithoutAVersionResourceGiveZeros) {
    char tempFolder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tempFolder);
    const std::string textFile = std::string(tempFolder) + "support_win_no_version.txt";
    std::ofstream(textFile) << "pas de ressource de version";

    const std::string files[] = {
        testkit::TestProgramFolder() + "startup_probe.exe",  // a program built without one
        textFile,
        testkit::TestProgramFolder() + "no such file.exe",
    };
    for (const std::string& file : files)
        EXPECT_EQ(GetFileVersion(file), (VersionNumbers{0, 0, 0, 0})) << file;
    DeleteFileA(textFile.c_str());
}

TEST(VersionText, KeepsTheCountWithinOneToFourAndGroupsTheNumbers) {
    UserLocaleOverride apostrophe(LOCALE_STHOUSAND, "'");
    const std::pair<int32_t, const char*> cases[] = {
        {-3, "v1"},    {0, "v1"},           {1, "v1"},           {2, "v1.2"},
        {3, "v1.2.3"}, {4, "v1.2.3.1'234"}, {9, "v1.2.3.1'234"},
    };
    for (const auto& [count, version] : cases)
        EXPECT_EQ(VersionText(count), "(support_win_tests " + std::string(version) + ")") << count;
}

TEST(VersionText, UsesTheThousandsSeparatorInForce) {
    const std::pair<const char*, const char*> cases[] = {
        {".", "(support_win_tests v1.2.3.1.234)"},
        {"\xA0",
         "(support_win_tests v1.2.3.1\xA0"
         "234)"},
        {",", "(support_win_tests v1.2.3.1,234)"},
    };
    for (const auto& [separator, text] : cases) {
        UserLocaleOverride thousands(LOCALE_STHOUSAND, separator);
        EXPECT_EQ(VersionText(4), text);
    }
}

}  // namespace
