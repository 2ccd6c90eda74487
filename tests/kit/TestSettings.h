// The registry and the folders as the meter's tests leave them: the settings of the program
// under test removed before and after each test (Kadrel's own put back afterwards), the
// shell's desktop folder, where Kadrel records, pointed at a folder of the test's own.
#pragma once

#include "FileReading.h"
#include "TestRegistry.h"

#include <windows.h>

#include <string>
#include <vector>

namespace metertest {

// Removes the settings of the program of that name, under both roots, now and at the end.
// Without a name: this test program's own, which the main windows made in-process use.
class FreshSettings {
public:
    FreshSettings();
    explicit FreshSettings(std::string appName);
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;
    ~FreshSettings();

    const std::string& AppName() const { return appName_; }
    // A value of the program's settings key under the current-user root, as stored.
    RawValue Stored(const std::string& name) const;
    RawValue StoredForMachine(const std::string& name) const;
    // Stores text as the program itself would (REG_SZ).
    void Store(const std::string& name, const std::string& text) const;

private:
    std::string appName_;
};

// For the tests of Kadrel.exe itself: its settings are taken out for the test, so that it
// starts as on a new machine, and put back afterwards.
class KadrelSettingsAside {
public:
    KadrelSettingsAside() = default;
    KadrelSettingsAside(const KadrelSettingsAside&) = delete;
    KadrelSettingsAside& operator=(const KadrelSettingsAside&) = delete;

    const FreshSettings& Settings() const { return fresh_; }

private:
    // The values of the settings key under both roots, read when made, written back when gone.
    class SavedValues {
    public:
        explicit SavedValues(const std::string& appName);
        ~SavedValues();

    private:
        struct Saved {
            HKEY root;
            std::string name;
            DWORD type;
            std::string bytes;
        };
        std::string keyPath_;
        std::vector<Saved> saved_;
    };

    SavedValues saved_{"Kadrel"};  // made before the removal, gone after it
    FreshSettings fresh_{"Kadrel"};
};

using testkit::FileContents;

// A new folder in the temporary folder, removed with its files at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // Ends with a backslash.
    const std::string& Path() const { return path_; }
    // The names of its files that match pattern ("Kadrel_*.txt"), in name order.
    std::vector<std::string> Files(const std::string& pattern = "*") const;
    // FileContents of one of its files.
    std::string Contents(const std::string& name) const { return FileContents(path_ + name); }

private:
    std::string path_;
};

}  // namespace metertest
