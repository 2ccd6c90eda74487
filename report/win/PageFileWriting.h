// Writes a file whole or not at all: the bytes go to a new temporary file in the same
// folder, which then takes the file's name. A failure leaves the folder as it was: any
// earlier file of that name stays as it was, and no piece of the new one is left behind.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// ERROR_SUCCESS, or the system's code of the step that failed.
DWORD WriteWholeFile(const std::string& path, std::string_view bytes);
