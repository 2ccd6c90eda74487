// The start-up, end to end: copies of startup_probe under names of their own (so each has
// its own AppName and settings key) are run as separate processes, as the program would be.
#include <gtest/gtest.h>

#include <windows.h>

#include "win/FileVersion.h"
#include "win/Settings.h"
#include "win/Startup.h"
#include "StartedProgram.h"
#include "TestRegistry.h"

namespace {

const char* const shellFoldersPath =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A copy of the probe program under a unique name, removed with its settings at the end.
class ProbeCopy {
public:
    ProbeCopy() {
        static int copies = 0;
        char tempFolder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, tempFolder);
        name_ = "Sonde_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++copies);
        path_ = std::string(tempFolder) + name_ + ".exe";
        if (!CopyFileA((testkit::TestProgramFolder() + "startup_probe.exe").c_str(), path_.c_str(), FALSE))
            throw std::runtime_error("cannot copy the probe to " + path_);
        RemoveSettingsKeys(name_);
    }
    ProbeCopy(const ProbeCopy&) = delete;
    ProbeCopy& operator=(const ProbeCopy&) = delete;
    ~ProbeCopy() {
        DeleteFileA(path_.c_str());
        RemoveSettingsKeys(name_);
    }

    std::map<std::string, std::string> Start(const std::string& arguments = "") const {
        return testkit::NamedLines(testkit::RunAndCapture("\"" + path_ + "\" " + arguments));
    }

    const std::string& Name() const { return name_; }
    std::string KeyPath() const { return SettingsKeyPath(name_); }
    RawValue StoredCount(HKEY root) const { return ReadRawValue(root, KeyPath(), "Lancements"); }
    void StoreCount(HKEY root, const std::string& text) const {
        WriteRawValue(root, KeyPath(), "Lancements", REG_SZ, StoredText(text));
    }

private:
    std::string name_;
    std::string path_;
};

// Takes the desktop entry out of the shell's folder list and puts it back afterwards.
class DesktopEntryRemoved {
public:
    DesktopEntryRemoved() : saved_(ReadRawValue(HKEY_CURRENT_USER, shellFoldersPath, "Desktop")) {
        DeleteRawValue(HKEY_CURRENT_USER, shellFoldersPath, "Desktop");
    }
    DesktopEntryRemoved(const DesktopEntryRemoved&) = delete;
    DesktopEntryRemoved& operator=(const DesktopEntryRemoved&) = delete;
    ~DesktopEntryRemoved() {
        if (saved_.exists)
            WriteRawValue(HKEY_CURRENT_USER, shellFoldersPath, "Desktop", saved_.type,
                          saved_.bytes);
    }

private:
    RawValue saved_;
};

TEST(Startup, FirstStartsCountOneThenTwoForMachineAndUser) {
    ProbeCopy probe;

    auto shown = probe.Start();
    EXPECT_EQ(shown["AppName"], probe.Name());
    EXPECT_EQ(shown["MachineCount"], "1");
    EXPECT_EQ(shown["UserCount"], "1");
    EXPECT_EQ(probe.StoredCount(HKEY_LOCAL_MACHINE).bytes, StoredText("1"));
    const RawValue userCount = probe.StoredCount(HKEY_CURRENT_USER);
    EXPECT_EQ(userCount.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(userCount.bytes, StoredText("1"));

    shown = probe.Start();
    EXPECT_EQ(shown["MachineCount"], "2");
    EXPECT_EQ(shown["UserCount"], "2");
    // A program file without a version resource.
    EXPECT_EQ(shown["VersionText"], "(" + probe.Name() + " v0.0.0.0)");
}

TEST(Startup, DesktopFolderIsTheShellsDesktopWithATrailingBackslash) {
    const RawValue desktop = ReadRawValue(HKEY_CURRENT_USER, shellFoldersPath, "Desktop");
    ASSERT_TRUE(desktop.exists);
    const std::string folder = desktop.bytes.substr(0, desktop.bytes.find('\0'));
    ProbeCopy probe;
    EXPECT_EQ(probe.Start()["DesktopFolder"], folder + "\\");
    EXPECT_EQ(DesktopFolder(), folder + "\\");
}

TEST(Startup, MissingDesktopEntryGivesASingleBackslash) {
    ProbeCopy probe;
    DesktopEntryRemoved removed;
    EXPECT_EQ(probe.Start()["DesktopFolder"], "\\");
}

TEST(Startup, GroupedCountsStayExactWhateverTheThousandsSeparator) {
    static const std::string megabyteOfNines(1 << 20, '9');
    struct Case {
        const char* separator;
        const char* stored;
        const char* next;
    };
    const Case cases[] = {
        {"'", "1'234", "1'235"},
        {"'", "999", "1'000"},
        {" ", "12 345", "12 346"},
        {"\xA0",
         "1\xA0"
         "234",
         "1\xA0"
         "235"},
        {".", "1.234", "1.235"},
        {".", "1.234.567", "1.234.568"},
        {",", "1,234", "1,235"},
        {",", "pas un nombre", "1"},
        {"'", "2'147'483'646", "2'147'483'647"},
        // Beyond the parser's whole numbers: no launch count, so counting starts again.
        {"'", "99'999'999'999", "1"},
        {"'", megabyteOfNines.c_str(), "1"},
    };
    for (const Case& c : cases) {
        UserLocaleOverride thousands(LOCALE_STHOUSAND, c.separator);
        ProbeCopy probe;
        probe.StoreCount(HKEY_LOCAL_MACHINE, c.stored);
        probe.StoreCount(HKEY_CURRENT_USER, c.stored);
        probe.Start();
        EXPECT_EQ(probe.StoredCount(HKEY_LOCAL_MACHINE).bytes, StoredText(c.next)) << c.stored;
        EXPECT_EQ(probe.StoredCount(HKEY_CURRENT_USER).bytes, StoredText(c.next)) << c.stored;
    }
}

TEST(Startup, UserCountStaysItsOwnWhenTheMachineRootIsDenied) {
    ProbeCopy probe;
    for (const char* expected : {"1", "2", "3"}) {
        const auto shown = probe.Start("--deny-machine-root");
        EXPECT_EQ(shown.at("UserCount"), expected);
        EXPECT_EQ(shown.at("MachineCount"), "");  // the machine root cannot be read either
        EXPECT_EQ(probe.StoredCount(HKEY_CURRENT_USER).bytes, StoredText(expected));
    }
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, probe.KeyPath()));
}

TEST(Startup, RunsOnlyOncePerProcess) {
    // main() ran the start-up already; a second call must not count again.
    const std::string keyPath = SettingsKeyPath(AppName());
    WriteRawValue(HKEY_CURRENT_USER, keyPath, "Lancements", REG_SZ, StoredText("41"));
    StartVornUtil();
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, keyPath, "Lancements").bytes, StoredText("41"));
    EXPECT_EQ(AppName(), "support_win_tests");
    RemoveSettingsKeys(AppName());
}

}  // namespace
