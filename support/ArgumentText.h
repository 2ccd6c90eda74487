// The text a second copy of the program hands to the running one: its command-line
// arguments, each followed by a blank. Whenever the text gathered so far names a program
// file (holds ".EXE" in any case), it is dropped, so only the arguments after the last
// such one are handed over.
#pragma once

#include <string>
#include <vector>

// arguments: as the runtime splits the command line, without the program's own path.
std::string ArgumentText(const std::vector<std::string>& arguments);
