// Whole-or-nothing writing through a temporary file beside the target and a rename.
#include "PageFileWriting.h"

#include "win/ScopedHandle.h"

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash + 1);  // "C:\" keeps its backslash, as a root must
}

DWORD WriteAndClose(const std::string& path, std::string_view bytes) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) return GetLastError();
    while (!bytes.empty()) {
        const DWORD part = bytes.size() > 1024 * 1024 ? 1024 * 1024 : DWORD(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file.Get(), bytes.data(), part, &written, nullptr)) return GetLastError();
        bytes.remove_prefix(written);
    }
    // On the disk before the rename, so that a power cut cannot leave an empty page; a write
    // the cache held back fails here rather than unseen at closing.
    return FlushFileBuffers(file.Get()) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace

DWORD WriteWholeFile(const std::string& path, std::string_view bytes) {
    // A new, uniquely named empty file ("Kdr1A2B.tmp") in the target's folder: the rename
    // stays within one volume.
    char temporary[MAX_PATH] = {};
    if (!GetTempFileNameA(FolderOf(path).c_str(), "Kdr", 0, temporary)) return GetLastError();
    DWORD error = WriteAndClose(temporary, bytes);
    if (error == ERROR_SUCCESS &&
        !MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS) DeleteFileA(temporary);
    return error;
}
