// SimConnectStore.cpp: the store's SimConnect folders listed, their versions read from the
// folder names and ordered numerically (10.0.62615.0 above 10.0.61259.0, 10.1.0.0 above both).
#include "SimConnectStore.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view folderPrefix = "x86_microsoft.flightsimulator.simconnect";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Reads "a.b.c.d" up to the next '_' and consumes it; each part 0 to 65535.
std::optional<AssemblyVersion> ReadVersion(std::string_view& text) {
    AssemblyVersion version{};
    for (std::size_t part = 0; part < version.size(); ++part) {
        std::uint32_t value = 0;
        std::size_t digits = 0;
        while (digits < text.size() && IsDigit(text[digits])) {
            value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
            if (value > 0xFFFF) return std::nullopt;
            ++digits;
        }
        if (digits == 0 || digits == text.size()) return std::nullopt;
        const char separator = part + 1 < version.size() ? '.' : '_';
        if (text[digits] != separator) return std::nullopt;
        version[part] = static_cast<std::uint16_t>(value);
        text.remove_prefix(digits + 1);
    }
    return version;
}

// The Windows folder shared by every user (GetWindowsDirectory gives a private one on a
// terminal server); empty when Windows does not say.
std::string SystemWindowsFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return folder;
}

// A FindFirstFile search, closed when it goes out of scope.
class FolderSearch {
public:
    explicit FolderSearch(const std::string& pattern)
        : handle_(FindFirstFileA(pattern.c_str(), &found_)) {}
    ~FolderSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // The entry found, until Next() gives false.
    bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAA& Entry() const { return found_; }
    bool Next() { return FindNextFileA(handle_, &found_) != FALSE; }

private:
    WIN32_FIND_DATAA found_{};
    HANDLE handle_;
};

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string AssemblyVersionText(const AssemblyVersion& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
           std::to_string(version[2]) + "." + std::to_string(version[3]);
}

std::optional<AssemblyVersion> SimConnectStoreFolderVersion(const std::string& folderName) {
    std::string_view rest = folderName;
    if (!StartsWithNoCase(rest, folderPrefix)) return std::nullopt;
    rest.remove_prefix(folderPrefix.size());
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    // "_" and the public key token, 16 hex digits, then "_".
    if (rest.size() < 18 || rest[0] != '_' || rest[17] != '_') return std::nullopt;
    if (!std::all_of(rest.begin() + 1, rest.begin() + 17, IsHexDigit)) return std::nullopt;
    rest.remove_prefix(18);
    return ReadVersion(rest);
}

std::vector<StoreSimConnect> StoreSimConnectLibraries() {
    std::vector<StoreSimConnect> libraries;
    const std::string windows = SystemWindowsFolder();
    if (windows.empty()) return libraries;
    const std::string store = windows + "\\WinSxS\\";

    FolderSearch search(store + std::string(folderPrefix) + "*");
    for (bool more = search.Found(); more; more = search.Next()) {
        const WIN32_FIND_DATAA& entry = search.Entry();
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        const std::optional<AssemblyVersion> version =
            SimConnectStoreFolderVersion(entry.cFileName);
        if (!version) continue;
        const std::string library = store + entry.cFileName + "\\SimConnect.dll";
        if (IsFile(library)) libraries.push_back({*version, library});
    }

    std::stable_sort(
        libraries.begin(), libraries.end(),
        [](const StoreSimConnect& a, const StoreSimConnect& b) { return a.version > b.version; });
    return libraries;
}
