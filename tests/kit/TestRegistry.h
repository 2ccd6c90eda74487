// Direct registry access for the tests: what a value really holds (type and bytes), values
// planted by hand, and removal of the keys the tests create.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Key paths here are relative to the root (no leading backslash).
struct RawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string bytes;  // the stored data as it is, any terminating NUL included
};

RawValue ReadRawValue(HKEY root, const std::string& keyPath, const std::string& name);
void WriteRawValue(HKEY root, const std::string& keyPath, const std::string& name, DWORD type,
                   const std::string& bytes);
void DeleteRawValue(HKEY root, const std::string& keyPath, const std::string& name);

bool KeyExists(HKEY root, const std::string& keyPath);
// Number of values and of subkeys; both 0 for a key that does not exist.
DWORD ValueCount(HKEY root, const std::string& keyPath);
DWORD SubkeyCount(HKEY root, const std::string& keyPath);

// "Software\Vorn Soft\<appName>", the settings key of a program with that name.
std::string SettingsKeyPath(const std::string& appName);
// Removes that key under both roots, and the vendor key too once it is empty.
void RemoveSettingsKeys(const std::string& appName);

// A REG_SZ value as RegWriteText stores it: the text and its NUL.
inline std::string StoredText(const std::string& text) { return text + '\0'; }

// Sets a locale setting of the user (LOCALE_STHOUSAND...) for the life of the object.
// Wine keeps it in HKCU\Control Panel\International, so programs started meanwhile see it too.
class UserLocaleOverride {
public:
    UserLocaleOverride(LCTYPE type, const std::string& text);
    UserLocaleOverride(const UserLocaleOverride&) = delete;
    UserLocaleOverride& operator=(const UserLocaleOverride&) = delete;
    ~UserLocaleOverride();

private:
    LCTYPE type_;
    std::string original_;
};

// Makes the machine root refuse access for the life of the object.
class MachineRootDenied {
public:
    MachineRootDenied();
    MachineRootDenied(const MachineRootDenied&) = delete;
    MachineRootDenied& operator=(const MachineRootDenied&) = delete;
    ~MachineRootDenied();
};

// The user's shell folder lists: the shell's own ("User Shell Folders") and its cache
// ("Shell Folders"), which programs read and the shell rewrites from the former.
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

// The desktop folder that a program started while the object lives finds (where Kadrel
// records), set in both shell folder lists and put back as it was afterwards: a program
// that asks the shell for the desktop meanwhile would otherwise write the cache again from
// the list it left alone.
class DesktopOverride {
public:
    // folder: a Windows path, or any text at all.
    explicit DesktopOverride(const std::string& folder);

private:
    RegistryValuesKept kept_{{{HKEY_CURRENT_USER, shellFoldersKey, "Desktop"},
                              {HKEY_CURRENT_USER, userShellFoldersKey, "Desktop"}}};
};
