// From recordings already read to their comparison page on the disk; nothing is shown here.
#include "ComparisonFile.h"

#include "PageFileWriting.h"
#include "SideBySidePage.h"
#include "win/SystemError.h"

#include <windows.h>

#include <new>

ComparisonFileOutcome WriteComparisonFile(const std::vector<RecordingAtPath>& recordings) {
    std::vector<std::string> paths;
    for (const RecordingAtPath& recording : recordings)
        paths.push_back(recording.path);
    const std::vector<size_t> order = report::SideBySideOrder(paths);
    std::vector<report::ComparedRecording> columns;
    for (const size_t i : order)
        columns.push_back({&recordings[i].recording, &recordings[i].material});

    ComparisonFileOutcome outcome;
    outcome.pagePath = report::SideBySidePagePath(paths[order.front()], paths[order.back()]);
    DWORD error = ERROR_SUCCESS;
    try {
        error = WriteWholeFile(outcome.pagePath, report::WriteSideBySidePageFromMaterial(columns));
    } catch (const std::bad_alloc&) {
        error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (error != ERROR_SUCCESS) {
        outcome.problem =
            "La page de comparaison des enregistrements n'a pas pu être écrite :\r\n" +
            outcome.pagePath + "\r\n\r\n" + SystemErrorText(error);
        return outcome;
    }
    outcome.written = true;
    return outcome;
}
