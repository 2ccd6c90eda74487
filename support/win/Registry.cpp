// Registry text values. Both operations open their key with full access and create it when
// missing, so a user who may not write the machine root can neither write nor read there:
// writes and failed reads then go to the current-user root instead (at most one retry).
#include "Registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

bool machineRootDenied = false;

// An open registry key, closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }

    // Opens keyPath under root with full access, creating every missing level.
    LSTATUS CreateOrOpen(HKEY root, const std::string& keyPath) {
        if (root == HKEY_LOCAL_MACHINE && machineRootDenied) return ERROR_ACCESS_DENIED;
        return RegCreateKeyExA(root, PathUnderRoot(keyPath), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    }

    HKEY Get() const { return key_; }

private:
    // The leading backslash only says that the path starts at the root.
    static const char* PathUnderRoot(const std::string& keyPath) {
        return keyPath.c_str() + (keyPath.starts_with('\\') ? 1 : 0);
    }

    HKEY key_ = nullptr;
};

HKEY RootKey(bool machineRoot) { return machineRoot ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

bool TryWriteText(HKEY root, const std::string& keyPath, const std::string& name,
                  const std::string& text) {
    RegistryKey key;
    if (key.CreateOrOpen(root, keyPath) != ERROR_SUCCESS) return false;
    const auto bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ, bytes,
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

// Reads a string value of an open key. False only for a value of a non-string type;
// a missing or empty value is no error and gives empty text.
bool TryReadOpenKey(HKEY key, const std::string& name, std::string& text) {
    text.clear();
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size == 0)
        return true;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;

    std::vector<char> data;
    LSTATUS status;
    do {  // the value may grow between the two queries
        data.resize(size);
        status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &size);
    } while (status == ERROR_MORE_DATA);
    if (status != ERROR_SUCCESS) return true;  // gone meanwhile
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;

    // Up to the first NUL; a value stored without one ends with its data.
    data.resize(size);
    text.assign(data.data(), strnlen(data.data(), data.size()));
    return true;
}

bool TryReadText(HKEY root, const std::string& keyPath, const std::string& name,
                 std::string& text) {
    text.clear();
    RegistryKey key;
    if (key.CreateOrOpen(root, keyPath) != ERROR_SUCCESS) return true;  // nothing to read
    return TryReadOpenKey(key.Get(), name, text);
}

}  // namespace

void RegWriteText(bool machineRoot, const std::string& keyPath, const std::string& name,
                  const std::string& text) {
    if (!TryWriteText(RootKey(machineRoot), keyPath, name, text) && machineRoot)
        TryWriteText(HKEY_CURRENT_USER, keyPath, name, text);
}

std::string RegReadText(bool machineRoot, const std::string& keyPath, const std::string& name) {
    std::string text;
    if (!TryReadText(RootKey(machineRoot), keyPath, name, text) && machineRoot)
        TryReadText(HKEY_CURRENT_USER, keyPath, name, text);
    return text;
}

void DenyMachineRootForTests(bool denied) { machineRootDenied = denied; }
