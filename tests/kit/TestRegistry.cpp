// Direct registry access for the tests, bypassing the code under test.
#include "TestRegistry.h"

#include <stdexcept>
#include <vector>

#include "win/Registry.h"

namespace {

// Reads, writes and deletes raw registry values, and provides objects that change a setting and
// restore it when they go. OpenKey serves the functions that need an existing key, while
// WriteRawValue creates the key it needs. RegistryValuesKept is built on the raw functions: it
// reads every place when made and writes or deletes each one at the end. DesktopOverride relies on
// it to undo its two writes.
const char* const vendorKeyPath = "Software\\Vorn Soft";

// Holds a key handle and closes it. A failed open, for a missing key or refused access alike,
// leaves Get() null, which callers must check.
class OpenKey {
public:
    OpenKey(HKEY root, const std::string& keyPath, REGSAM access) {
        if (RegOpenKeyExA(root, keyPath.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::string UserLocaleText(LCTYPE type) {
    char text[128] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    return text;
}

void SetUserLocaleText(LCTYPE type, const std::string& text) {
    if (!SetLocaleInfoA(LOCALE_USER_DEFAULT, type, text.c_str()))
        throw std::runtime_error("SetLocaleInfoA refused \"" + text + "\"");
}

}  // namespace

RawValue ReadRawValue(HKEY root, const std::string& keyPath, const std::string& name) {
    OpenKey key(root, keyPath, KEY_QUERY_VALUE);
    RawValue value;
    DWORD size = 0;
    if (!key.Get() || RegQueryValueExA(key.Get(), name.c_str(), nullptr, &value.type, nullptr,
                                       &size) != ERROR_SUCCESS)
        return value;
    // The first query only asked for the size. The spare byte keeps the buffer non-empty for a
    // value with no data.
    std::vector<char> data(size + 1);
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &value.type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return value;
    // Set only after both queries succeed. Callers must test this and not type, which the first
    // query may already have filled.
    value.exists = true;
    value.bytes.assign(data.data(), size);
    return value;
}

void WriteRawValue(HKEY root, const std::string& keyPath, const std::string& name, DWORD type,
                   const std::string& bytes) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create key " + keyPath);
    // The status is kept so that the key is closed before a throw. The bytes are stored as given,
    // so text needs its NUL from the caller: StoredText("ab") passes 3 bytes.
    const LSTATUS status =
        RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot set value " + name);
}

void DeleteRawValue(HKEY root, const std::string& keyPath, const std::string& name) {
    OpenKey key(root, keyPath, KEY_SET_VALUE);
    if (key.Get()) RegDeleteValueA(key.Get(), name.c_str());
}

bool KeyExists(HKEY root, const std::string& keyPath) {
    return OpenKey(root, keyPath, KEY_QUERY_VALUE).Get() != nullptr;
}

DWORD ValueCount(HKEY root, const std::string& keyPath) {
    OpenKey key(root, keyPath, KEY_QUERY_VALUE);
    DWORD values = 0;
    if (key.Get())
        RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr);
    return values;
}

DWORD SubkeyCount(HKEY root, const std::string& keyPath) {
    OpenKey key(root, keyPath, KEY_QUERY_VALUE);
    DWORD subkeys = 0;
    if (key.Get())
        RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr);
    return subkeys;
}

std::string SettingsKeyPath(const std::string& appName) {
    return std::string(vendorKeyPath) + "\\" + appName;
}

void RemoveSettingsKeys(const std::string& appName) {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        // Results are ignored, because a key that is already absent is a normal case.
        RegDeleteTreeA(root, SettingsKeyPath(appName).c_str());
        RegDeleteKeyA(root, vendorKeyPath);  // refused while other programs' keys remain
    }
}

// The original text is read in the initializer list, before the body changes the setting. If the
// change is refused, the constructor throws and no destructor runs.
UserLocaleOverride::UserLocaleOverride(LCTYPE type, const std::string& text)
    : type_(type), original_(UserLocaleText(type)) {
    SetUserLocaleText(type, text);
}

UserLocaleOverride::~UserLocaleOverride() {
    // Calls the API directly because SetUserLocaleText can throw, which a destructor must not do.
    SetLocaleInfoA(LOCALE_USER_DEFAULT, type_, original_.c_str());
}

MachineRootDenied::MachineRootDenied() { DenyMachineRootForTests(true); }
MachineRootDenied::~MachineRootDenied() { DenyMachineRootForTests(false); }

RegistryValuesKept::RegistryValuesKept(std::vector<Place> places) : places_(std::move(places)) {
    // Walks the member, since the parameter has been moved from. kept_[i] belongs to places_[i],
    // so the order must stay the same.
    for (const Place& place : places_)
        kept_.push_back(ReadRawValue(place.root, place.keyPath, place.name));
}

RegistryValuesKept::~RegistryValuesKept() {
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& place = places_[i];
        // The try block sits inside the loop so that one failed write does not stop the remaining
        // values from being restored.
        try {
            if (kept_[i].exists) {
                WriteRawValue(place.root, place.keyPath, place.name, kept_[i].type,
                              kept_[i].bytes);
            } else {
                // A value that was absent is deleted, since writing it back empty would make it
                // exist.
                DeleteRawValue(place.root, place.keyPath, place.name);
            }
        } catch (const std::exception&) {
            // Nothing more to do at the end of a test.
        }
    }
}

// kept_ is initialized before this body runs, so it holds the old values. If the second write
// throws, kept_ is still destroyed and undoes the first.
DesktopOverride::DesktopOverride(const std::string& folder) {
    WriteRawValue(HKEY_CURRENT_USER, userShellFoldersKey, "Desktop", REG_EXPAND_SZ,
                  StoredText(folder));
    WriteRawValue(HKEY_CURRENT_USER, shellFoldersKey, "Desktop", REG_SZ, StoredText(folder));
}
