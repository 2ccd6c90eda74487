// Whole-or-nothing writing through a temporary file beside the target and a rename.
#include "PageFileWriting.h"

#include <utility>

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash + 1);  // "C:\" keeps its backslash, as a root must
}

}  // namespace

WholeFileWriting::WholeFileWriting(std::string path) : path_(std::move(path)) {
    // A new, uniquely named empty file ("Kdr1A2B.tmp") in the target's folder: the rename
    // stays within one volume.
    char temporary[MAX_PATH] = {};
    if (!GetTempFileNameA(FolderOf(path_).c_str(), "Kdr", 0, temporary)) {
        error_ = GetLastError();
        return;
    }
    temporary_ = temporary;
    *file_.Receive() = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_.Get() == INVALID_HANDLE_VALUE) error_ = GetLastError();
}

WholeFileWriting::~WholeFileWriting() {
    if (finished_ && error_ == ERROR_SUCCESS) return;
    file_.Close();
    if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
}

void WholeFileWriting::Write(std::string_view bytes) {
    while (error_ == ERROR_SUCCESS && !bytes.empty()) {
        const DWORD part = bytes.size() > 1024 * 1024 ? 1024 * 1024 : DWORD(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file_.Get(), bytes.data(), part, &written, nullptr)) error_ = GetLastError();
        bytes.remove_prefix(written);
    }
}

DWORD WholeFileWriting::Finish() {
    finished_ = true;
    // On the disk before the rename, so that a power cut cannot leave an empty file; a write
    // the cache held back fails here rather than unseen at closing.
    if (error_ == ERROR_SUCCESS && !FlushFileBuffers(file_.Get())) error_ = GetLastError();
    if (!file_.Close() && error_ == ERROR_SUCCESS) error_ = GetLastError();
    if (error_ == ERROR_SUCCESS && !MoveFileExA(temporary_.c_str(), path_.c_str(),
                                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error_ = GetLastError();
    return error_;
}

DWORD WriteWholeFile(const std::string& path, std::string_view bytes) {
    WholeFileWriting writing(path);
    writing.Write(bytes);
    return writing.Finish();
}
