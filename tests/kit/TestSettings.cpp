// Settings and folders of the meter's tests, set up and cleared directly, past the code
// under test.
#include "TestSettings.h"

#include "win/Startup.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace metertest {

// Gives a test a clean settings key and a folder of its own, and clears both away afterwards.
// FreshSettings removes the key under both roots when made and again when it goes; without a name
// it uses the running program's own. SavedValues copies the values first and writes them back
// last, so it must be built before a FreshSettings of the same name and destroyed after it.
// TempFolder deletes its files through its own listing.
FreshSettings::FreshSettings() : FreshSettings(::AppName()) {}

FreshSettings::FreshSettings(std::string appName) : appName_(std::move(appName)) {
    RemoveSettingsKeys(appName_);
}

FreshSettings::~FreshSettings() { RemoveSettingsKeys(appName_); }

RawValue FreshSettings::Stored(const std::string& name) const {
    return ReadRawValue(HKEY_CURRENT_USER, SettingsKeyPath(appName_), name);
}

RawValue FreshSettings::StoredForMachine(const std::string& name) const {
    return ReadRawValue(HKEY_LOCAL_MACHINE, SettingsKeyPath(appName_), name);
}

void FreshSettings::Store(const std::string& name, const std::string& text) const {
    WriteRawValue(HKEY_CURRENT_USER, SettingsKeyPath(appName_), name, REG_SZ, StoredText(text));
}

namespace {

// The values of a key, as they are stored.
template <typename Note>
void ForEachValue(HKEY root, const std::string& keyPath, Note note) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
    // The index counts through the live key, so note must not add or delete values there.
    for (DWORD index = 0;; ++index) {
        char name[256];
        // Both sizes are set anew on each turn, because RegEnumValueA replaces them with the
        // lengths it found.
        DWORD nameSize = sizeof name;
        BYTE data[4096];
        DWORD dataSize = sizeof data;
        DWORD type = REG_NONE;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        note(std::string(name, nameSize), type,
             std::string(reinterpret_cast<const char*>(data), dataSize));
    }
    RegCloseKey(key);
}

}  // namespace

KadrelSettingsAside::SavedValues::SavedValues(const std::string& appName)
    : keyPath_(SettingsKeyPath(appName)) {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        ForEachValue(root, keyPath_, [&](std::string name, DWORD type, std::string bytes) {
            saved_.push_back({root, std::move(name), type, std::move(bytes)});
        });
    }
}

KadrelSettingsAside::SavedValues::~SavedValues() {
    for (const Saved& value : saved_) {
        try {
            // Creates the key again if it has been removed.
            WriteRawValue(value.root, keyPath_, value.name, value.type, value.bytes);
        } catch (const std::exception&) {
            // Nothing more to do at the end of a test: the value is lost.
        }
    }
}

TempFolder::TempFolder(const std::string& prefix) {
    static int made = 0;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id separates programs running at once, and the counter separates folders within
    // one: prefix "a" in process 1234 gives "a-1234-1\", then "a-1234-2\".
    path_ = std::string(temp) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++made) + "\\";
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    // Files() returns a finished list with its search closed, so deleting does not disturb a
    // running search.
    for (const std::string& name : Files()) {
        // DeleteFileA refuses read-only files, so the attribute is cleared first.
        SetFileAttributesA((path_ + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((path_ + name).c_str());
    }
    RemoveDirectoryA(path_.c_str());
}

std::vector<std::string> TempFolder::Files(const std::string& pattern) const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search promises no order. This sort compares bytes, so "B.txt" comes before "a.txt".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace metertest
