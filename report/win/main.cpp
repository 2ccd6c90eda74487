// KadrelRapport's program entry: the support library's start-up (program name, desktop
// folder, launch counters), then the reports of the files dropped on the program or named
// on its command line, as the runtime splits it ("Kadrel_05.03.2009, 14h07.txt" arrives
// whole when quoted, as Explorer quotes it).
#include "ReportProgram.h"
#include "win/ApplicationInfo.h"
#include "win/Startup.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    StartVornUtil();
    SetApplicationTitle(ReportProgramTitle);
    return RunReportProgram(std::vector<std::string>(__argv + 1, __argv + __argc));
}
