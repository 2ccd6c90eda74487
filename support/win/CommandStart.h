// Starts a command line (a program name and its arguments, as typed at the Run box) with a
// show mode for the program's window, without waiting for it or reporting a failure.
#pragma once

#include <functional>
#include <string>

void StartCommandLine(const std::string& commandLine, int showMode);

// Test only: while set, StartCommandLine hands the command line to starter instead of
// starting it. An empty starter starts programs again.
using CommandStarter = std::function<void(const std::string& commandLine, int showMode)>;
void SetCommandStarterForTests(CommandStarter starter);
