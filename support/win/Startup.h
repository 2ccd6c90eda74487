// The support library's start-up: the application name, the user's desktop folder and the
// launch counters. The program entry calls StartVornUtil() before it creates any window and
// before anything reads or writes a setting.
#pragma once

#include <string>

// Runs the start-up once per process; later calls do nothing.
void StartVornUtil();

// The program file's name less its extension ("Kadrel" for Kadrel.exe); empty before start-up.
const std::string& AppName();
// The user's desktop folder, ending with a backslash ("\" when the shell names none).
const std::string& DesktopFolder();

// The full path of the running program file.
std::string ProgramFilePath();
