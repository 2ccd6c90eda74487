// DesktopOverride.h: the desktop folder that Kadrel.exe, started while the object lives,
// reads at start-up (the shell folder list's "Desktop" value of the current user), set to
// what a test needs and put back as it was afterwards. The list is the shell's cache of its
// user folder list: any program that asks the shell for the desktop folder meanwhile writes
// it again from there, so both are set. Also the settings values a test changes by hand,
// kept and restored the same way.
#pragma once

#include "TestRegistry.h"

#include <string>
#include <vector>

namespace faults {

constexpr char shellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char userShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Keeps registry values as they are and puts them back when it goes.
class RegistryValuesKept {
public:
    struct Place {
        HKEY root;
        std::string keyPath;
        std::string name;
    };
    explicit RegistryValuesKept(std::vector<Place> places);
    ~RegistryValuesKept();
    RegistryValuesKept(const RegistryValuesKept&) = delete;
    RegistryValuesKept& operator=(const RegistryValuesKept&) = delete;

private:
    std::vector<Place> places_;
    std::vector<RawValue> kept_;
};

class DesktopOverride {
public:
    // folder: a Windows path ending with a backslash, or any text at all.
    explicit DesktopOverride(const std::string& folder);

private:
    RegistryValuesKept kept_{{{HKEY_CURRENT_USER, shellFoldersKey, "Desktop"},
                              {HKEY_CURRENT_USER, userShellFoldersKey, "Desktop"}}};
};

}  // namespace faults
