// Programs the tests start: one left running and ended by force if a test leaves it so, or
// one run to its end with what it prints collected.
#pragma once

#include "win/ScopedHandle.h"

#include <windows.h>

#include <map>
#include <string>

namespace testkit {

// The build names files by their Unix path; Wine shows the Unix root as Z:.
std::string WindowsPath(std::string path);

// A program started with its path quoted, then the arguments as given (quoted as needed);
// ended by force if a test leaves it running. Started with opening disabled, it cannot
// start Wine's rundll32.exe, so the document opener starts no browser.
class StartedProgram {
public:
    explicit StartedProgram(const std::string& path, const std::string& arguments = "",
                            bool openingDisabled = false);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return process_.Get() != nullptr; }
    DWORD Id() const { return id_; }
    HANDLE Process() const { return process_.Get(); }
    // The exit code once it ended within timeoutMs, else STILL_ACTIVE.
    DWORD WaitForExit(DWORD timeoutMs) const;

private:
    ScopedHandle process_;
    DWORD id_ = 0;
};

// Starts commandLine, waits for it to end and returns its standard output. Throws when the
// program cannot be started or ends with a non-zero exit code.
std::string RunAndCapture(const std::string& commandLine);

// The "name=value" lines of a program's output.
std::map<std::string, std::string> NamedLines(const std::string& output);

// The folder of the running test program, with its trailing backslash.
std::string TestProgramFolder();

}  // namespace testkit
