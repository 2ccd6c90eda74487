// Opens a document or an internet address with the program that suits it: plain-text
// system files (".sys", ".cfg") in Notepad, everything else through the shell's handler for
// files and addresses. A batch file (".bat") is not run blindly: the user is asked first
// whether to view it or to run it. The suffix tests ignore case.
#pragma once

#include <string>

// target is used as it is: no quoting, trimming or normalising. Starts the program and
// returns at once, reporting nothing (the started program may report a missing file).
void OpenDocument(const std::string& target, int showMode);

// The two command prefixes, each followed directly by the target: Notepad, and the shell's
// handler through rundll32, both named by their full path in the system folder.
std::string DocumentViewCommand();
std::string DocumentOpenCommand();
