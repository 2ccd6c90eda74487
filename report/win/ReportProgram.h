// KadrelRapport's work once started: the page of each recording given, or, when none is
// given, of each recording the user picks on the desktop, and with two or more of them one
// page more that compares them side by side; each page is opened in the user's browser,
// each failure shown in a message box of its own, and the other files are done all the same.
#pragma once

#include <string>
#include <vector>

// The caption of the program's message boxes.
extern const char* const ReportProgramTitle;

// Writes and opens the page of every recording, then the page that compares them when two or
// more got theirs; true when every page was written.
bool MakeReports(const std::vector<std::string>& recordingPaths);

// The program's run: arguments are the command line's, without the program's name. The
// exit code: 0 when every page was written (a choice cancelled in the dialog writes none
// and counts as done), 1 when any failed.
int RunReportProgram(const std::vector<std::string>& arguments);
