// StandInProtocol.cpp: the pipe's path, from a name given on the command line or in the
// environment; the name of a process's library counters.
#include "StandInProtocol.h"

namespace standin {

std::string PipePath(const std::string& name) {
    if (name.empty() || name.size() > 200) return {};
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) return {};
    }
    return "\\\\.\\pipe\\" + name;
}

std::string PipePathFromEnvironment() {
    char name[256] = {};
    const DWORD length = GetEnvironmentVariableA(pipeNameVariable, name, sizeof name);
    if (length == 0) return PipePath(defaultPipeName);
    if (length >= sizeof name) return {};  // too long to be a valid name
    return PipePath(name);
}

std::string LibraryCountersName(DWORD processId) {
    return "Local\\KadrelStandInLibrary_" + std::to_string(processId);
}

}  // namespace standin
