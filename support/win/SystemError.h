// The system's own text for a Win32 error code, and the error the program raises when a
// system call it cannot do without fails. The text is in the user's language, as the
// system words it ("Accès refusé." on a French system), without the trailing line break.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

std::string SystemErrorText(DWORD code);

// A failed system call: what was being done, then the system's text for the code.
class SystemError : public std::runtime_error {
public:
    SystemError(const std::string& what, DWORD code);
    DWORD Code() const { return code_; }

private:
    DWORD code_;
};
