// SimConnectUnreachable.cpp: the installed stand-in SimConnect.dll renamed aside and back, or
// moved to the system folder for a while.
#include "SimConnectUnreachable.h"

#include <windows.h>

namespace standin {
namespace {

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

#ifndef _WIN64
std::string SideBySideStore() {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\winsxs\\";
}
#endif

// What makes the library reachable: the file, and for an assembly its manifest too.
std::vector<std::string> InstalledFiles() {
#ifdef _WIN64
    return {InstalledSimConnectPath()};
#else
    return {InstalledSimConnectPath(),
            SideBySideStore() + "manifests\\" STANDIN_ASSEMBLY_FOLDER ".manifest"};
#endif
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string InstalledSimConnectPath() {
#ifdef _WIN64
    return SystemFolder() + "\\SimConnect.dll";
#else
    return SideBySideStore() + STANDIN_ASSEMBLY_FOLDER "\\SimConnect.dll";
#endif
}

SimConnectUnreachable::SimConnectUnreachable() {
    for (const std::string& path : InstalledFiles()) {
        Aside file{path, path + ".unreachable"};
        MoveFileExA(file.path.c_str(), file.aside.c_str(), MOVEFILE_REPLACE_EXISTING);
        hidden_.push_back(file);
    }
}

SimConnectUnreachable::~SimConnectUnreachable() {
    // Also puts back a file left aside by an earlier test that could not restore it.
    for (const Aside& file : hidden_)
        if (!Exists(file.path)) MoveFileExA(file.aside.c_str(), file.path.c_str(), 0);
}

bool SimConnectUnreachable::Unreachable() const {
    for (const Aside& file : hidden_)
        if (Exists(file.path)) return false;
    return true;
}

SimConnectInSystemFolder::SimConnectInSystemFolder() : copy_(SystemFolder() + "\\SimConnect.dll") {
#ifndef _WIN64
    // The 64-bit build's usual place is the system folder itself: nothing to move there.
    copied_ = CopyFileA((InstalledSimConnectPath() + ".unreachable").c_str(), copy_.c_str(), FALSE);
#endif
}

SimConnectInSystemFolder::~SimConnectInSystemFolder() {
    if (copied_) DeleteFileA(copy_.c_str());
}

bool SimConnectInSystemFolder::Installed() const { return copied_ && usual_.Unreachable(); }

}  // namespace standin
