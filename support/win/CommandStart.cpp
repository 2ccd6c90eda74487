// Command lines started through WinExec.
#include "CommandStart.h"

#include <windows.h>

namespace {
CommandStarter testStarter;
}  // namespace

void StartCommandLine(const std::string& commandLine, int showMode) {
    if (testStarter) {
        testStarter(commandLine, showMode);
        return;
    }
    WinExec(commandLine.c_str(), UINT(showMode));
}

void SetCommandStarterForTests(CommandStarter starter) { testStarter = std::move(starter); }
