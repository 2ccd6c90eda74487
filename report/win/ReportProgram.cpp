// The report program's run: the files to do, one page each, one message box per failure.
#include "ReportProgram.h"

#include "DocumentOpener.h"
#include "RecordingPicker.h"
#include "ReportFile.h"
#include "win/Startup.h"

#include <windows.h>

const char* const ReportProgramTitle = "Kadrel – rapport";

namespace {

// The program has no window of its own: its boxes stand alone on the taskbar, and come to
// the front even when it was started from Explorer by a drop.
void ShowProblem(const std::string& problem, bool systemRefused) {
    MessageBoxA(nullptr, problem.c_str(), ReportProgramTitle,
                MB_OK | MB_SETFOREGROUND | (systemRefused ? MB_ICONERROR : MB_ICONWARNING));
}

}  // namespace

bool MakeReports(const std::vector<std::string>& recordingPaths) {
    bool allWritten = true;
    for (const std::string& path : recordingPaths) {
        const ReportFileOutcome outcome = WriteReportFile(path);
        if (outcome.written) {
            OpenDocument(outcome.pagePath, SW_SHOWNORMAL);
        } else {
            allWritten = false;
            ShowProblem(outcome.problem, outcome.systemRefused);
        }
    }
    return allWritten;
}

int RunReportProgram(const std::vector<std::string>& arguments) {
    if (!arguments.empty()) return MakeReports(arguments) ? 0 : 1;

    const PickedRecordings picked = PickRecordings(DesktopFolder());
    if (picked.failed) {
        ShowProblem(picked.problem, true);
        return 1;
    }
    return MakeReports(picked.paths) ? 0 : 1;
}
