// The report program's run: the files to do, one page each, one message box per failure.
#include "ReportProgram.h"

#include "ComparisonFile.h"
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
    const bool compare = recordingPaths.size() > 1;
    std::vector<RecordingAtPath> compared;
    for (const std::string& path : recordingPaths) {
        ReportFileOutcome outcome = WriteReportFile(path, compare);
        if (outcome.written) {
            OpenDocument(outcome.pagePath, SW_SHOWNORMAL);
            if (outcome.recording && outcome.material)
                compared.push_back({outcome.recordingPath, std::move(*outcome.recording),
                                    std::move(*outcome.material)});
        } else {
            allWritten = false;
            ShowProblem(outcome.problem, outcome.systemRefused);
        }
    }
    // Only recordings that got their own page: a failed one is reported already.
    if (compared.size() < 2) return allWritten;
    const ComparisonFileOutcome comparison = WriteComparisonFile(compared);
    if (comparison.written) {
        OpenDocument(comparison.pagePath, SW_SHOWNORMAL);
    } else {
        allWritten = false;
        ShowProblem(comparison.problem, true);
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
