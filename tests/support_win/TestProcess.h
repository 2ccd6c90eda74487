// Runs a program and collects what it prints, for the start-up tests.
#pragma once

#include <map>
#include <string>

// Starts commandLine, waits for it to end and returns its standard output. Throws when the
// program cannot be started or ends with a non-zero exit code.
std::string RunAndCapture(const std::string& commandLine);

// The "name=value" lines of a program's output.
std::map<std::string, std::string> NamedLines(const std::string& output);

// The folder of the running test program, with its trailing backslash.
std::string TestProgramFolder();
