// Child processes for the tests: standard output through an anonymous pipe.
#include "TestProcess.h"

#include <windows.h>

#include "win/ScopedHandle.h"

#include <sstream>
#include <stdexcept>

std::string RunAndCapture(const std::string& commandLine) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    ScopedHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.Receive(), writeEnd.Receive(), &inheritable, 0))
        throw std::runtime_error("CreatePipe failed");
    SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd.Get();
    startup.hStdError = writeEnd.Get();
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::string mutableCommandLine = commandLine;
    if (!CreateProcessA(nullptr, mutableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + commandLine);
    ScopedHandle processHandle(process.hProcess), threadHandle(process.hThread);
    writeEnd.Close();  // only the child writes

    // Read while the program runs, and stop once it has ended and its output is drained:
    // not at the end of the pipe, which a process the program started (a Wine service
    // among them) may hold open long after.
    std::string output;
    const auto readWaiting = [&] {
        DWORD waiting = 0;
        while (PeekNamedPipe(readEnd.Get(), nullptr, 0, nullptr, &waiting, nullptr) && waiting) {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(readEnd.Get(), buffer, sizeof buffer, &got, nullptr) || got == 0) return;
            output.append(buffer, got);
        }
    };
    const DWORD started = GetTickCount();
    while (WaitForSingleObject(processHandle.Get(), 20) == WAIT_TIMEOUT) {
        readWaiting();
        if (GetTickCount() - started > 120000) {
            TerminateProcess(processHandle.Get(), 1);
            throw std::runtime_error(commandLine + " did not end within two minutes: " + output);
        }
    }
    readWaiting();

    DWORD exitCode = 1;
    GetExitCodeProcess(processHandle.Get(), &exitCode);
    if (exitCode != 0) throw std::runtime_error(commandLine + " failed: " + output);
    return output;
}

std::map<std::string, std::string> NamedLines(const std::string& output) {
    std::map<std::string, std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto equals = line.find('=');
        if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return lines;
}

std::string TestProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}
