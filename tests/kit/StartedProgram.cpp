// Child processes for the tests, all started the same way: standard output through an
// anonymous pipe when it is collected.
#include "StartedProgram.h"

#include <optional>
#include <sstream>
#include <stdexcept>

namespace testkit {

namespace {

// Starts commandLine; output, when given, becomes its standard output and error (and is
// inherited). Null when it cannot be started.
HANDLE StartProcess(std::string commandLine, HANDLE output, DWORD* id) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, output != nullptr, 0,
                        nullptr, nullptr, &startup, &started))
        return nullptr;
    CloseHandle(started.hThread);
    if (id) *id = started.dwProcessId;
    return started.hProcess;
}

// While it lives, Wine starts no rundll32.exe for a program started meanwhile: Wine reads
// its library overrides from the environment at each program's start.
class OpeningDisabled {
public:
    OpeningDisabled() {
        hadOverrides_ = GetEnvironmentVariableA(overrides, saved_, sizeof saved_) > 0;
        const std::string disabled = hadOverrides_ ? std::string(saved_) + ";rundll32.exe=d"
                                                   : std::string("rundll32.exe=d");
        SetEnvironmentVariableA(overrides, disabled.c_str());
    }
    ~OpeningDisabled() { SetEnvironmentVariableA(overrides, hadOverrides_ ? saved_ : nullptr); }
    OpeningDisabled(const OpeningDisabled&) = delete;
    OpeningDisabled& operator=(const OpeningDisabled&) = delete;

private:
    static constexpr const char* overrides = "WINEDLLOVERRIDES";
    char saved_[1024] = {};
    bool hadOverrides_ = false;
};

}  // namespace

std::string WindowsPath(std::string path) {
    if (!path.empty() && path.front() == '/') path.insert(0, "Z:");
    return path;
}

StartedProgram::StartedProgram(const std::string& path, const std::string& arguments,
                               bool openingDisabled) {
    std::string commandLine = "\"" + WindowsPath(path) + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    std::optional<OpeningDisabled> noOpening;
    if (openingDisabled) noOpening.emplace();
    *process_.Receive() = StartProcess(commandLine, nullptr, &id_);
}

StartedProgram::~StartedProgram() {
    if (Started() && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.Get(), 1);
}

DWORD StartedProgram::WaitForExit(DWORD timeoutMs) const {
    DWORD exitCode = STILL_ACTIVE;
    if (Started() && WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_.Get(), &exitCode);
    return exitCode;
}

std::string RunAndCapture(const std::string& commandLine) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    ScopedHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.Receive(), writeEnd.Receive(), &inheritable, 0))
        throw std::runtime_error("CreatePipe failed");
    SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

    ScopedHandle processHandle(StartProcess(commandLine, writeEnd.Get(), nullptr));
    if (!processHandle.Get()) throw std::runtime_error("cannot start " + commandLine);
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

}  // namespace testkit
