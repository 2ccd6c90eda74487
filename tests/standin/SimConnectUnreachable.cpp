// SimConnectUnreachable.cpp: the system folder's SimConnect.dll renamed aside and back.
#include "SimConnectUnreachable.h"

#include <windows.h>

namespace standin {

std::string InstalledSimConnectPath() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\SimConnect.dll";
}

SimConnectUnreachable::SimConnectUnreachable()
    : installed_(InstalledSimConnectPath()), aside_(installed_ + ".unreachable") {
    MoveFileExA(installed_.c_str(), aside_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

SimConnectUnreachable::~SimConnectUnreachable() {
    // Also puts back a library left aside by an earlier test that could not restore it.
    if (GetFileAttributesA(installed_.c_str()) == INVALID_FILE_ATTRIBUTES)
        MoveFileExA(aside_.c_str(), installed_.c_str(), 0);
}

bool SimConnectUnreachable::Unreachable() const {
    return GetFileAttributesA(installed_.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace standin
