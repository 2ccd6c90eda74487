// From a recording's path to its page on the disk; nothing is shown here.
#include "ReportFile.h"

#include "CsvFileWriting.h"
#include "PageFileWriting.h"
#include "RecordingName.h"
#include "RecordingReader.h"
#include "ReportPage.h"
#include "SharedFileSource.h"
#include "win/SystemError.h"

#include <windows.h>

#include <new>
#include <utility>

namespace {

// What a Win32 function that writes a path into a buffer gives for one path; the path
// itself when it fails.
template <typename PathFunction>
std::string PathFrom(PathFunction function, const std::string& path) {
    const DWORD length = function(path.c_str(), nullptr, 0);
    if (length == 0) return path;
    std::string result(length, '\0');
    const DWORD written = function(path.c_str(), result.data(), length);
    if (written == 0 || written >= length) return path;
    result.resize(written);
    return result;
}

// The full, long path of a name as given: relative to the current folder (a command line's
// argument may be), or in short form (KADREL~1.TXT, as older Explorers hand dropped files
// over). The long name carries the recording's date and names the page.
std::string FullLongPath(const std::string& path) {
    const std::string full =
        PathFrom([](const char* name, char* buffer,
                    DWORD size) { return GetFullPathNameA(name, size, buffer, nullptr); },
                 path);
    return PathFrom(GetLongPathNameA, full);
}

bool SamePath(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

ReportFileOutcome Refused(ReportFileOutcome& outcome, const std::string& what,
                          const std::string& path, const std::string& why) {
    outcome.systemRefused = true;
    outcome.problem = what + " :\r\n" + path + "\r\n\r\n" + why;
    return std::move(outcome);
}

}  // namespace

ReportFileOutcome WriteReportFile(const std::string& recordingPath, bool keepRecording) {
    ReportFileOutcome outcome;
    outcome.recordingPath = FullLongPath(recordingPath);
    outcome.pagePath = report::ReportPagePath(outcome.recordingPath);
    const std::string& path = outcome.recordingPath;
    try {
        const SharedFileOpening opening = OpenSharedFile(path, LargestRecordingBytes);
        if (opening.error == ERROR_FILE_TOO_LARGE) {
            outcome.problem =
                "Le fichier suivant est bien trop grand pour être un enregistrement "
                "de Kadrel :\r\n" +
                path;
            return outcome;
        }
        if (opening.error != ERROR_SUCCESS)
            return Refused(outcome, "Le fichier suivant n'a pas pu être lu", path,
                           SystemErrorText(opening.error));

        report::ReadResult read;
        try {
            read = report::ReadRecording(opening.source, path);
        } catch (const report::SourceReadError& error) {
            return Refused(outcome, "Le fichier suivant n'a pas pu être lu", path,
                           SystemErrorText(error.systemError));
        }
        if (!read.recording) {
            outcome.problem = std::move(read.problem);
            return outcome;
        }
        // A recording named like a page would be replaced by its own page.
        if (SamePath(outcome.pagePath, path)) {
            outcome.problem =
                "Le fichier suivant porte déjà l'extension «\xA0.html\xA0» de la page du "
                "rapport, qui le remplacerait : renommez-le en «\xA0.txt\xA0».\r\n" +
                path;
            return outcome;
        }
        // Nor may it be replaced by its frames' file.
        if (SamePath(report::FramesCsvPath(path), path)) {
            outcome.problem =
                "Le fichier suivant porte déjà l'extension «\xA0.csv\xA0» du fichier des "
                "images du rapport, qui le remplacerait : renommez-le en «\xA0.txt\xA0».\r\n" +
                path;
            return outcome;
        }
        // The page is made from a second read through the file.
        std::string page;
        std::optional<report::PageMaterial> material;
        try {
            page = report::WriteReportPage(*read.recording, keepRecording ? &material : nullptr);
        } catch (const report::SourceReadError& error) {
            return Refused(outcome, "Le fichier suivant n'a pas pu être relu", path,
                           SystemErrorText(error.systemError));
        }
        // The files for other tools first, from a third read: a page is never without them.
        CsvFilesOutcome csv;
        try {
            csv = WriteCsvFiles(*read.recording, path);
        } catch (const report::SourceReadError& error) {
            return Refused(outcome, "Le fichier suivant n'a pas pu être relu", path,
                           SystemErrorText(error.systemError));
        }
        if (csv.error != ERROR_SUCCESS)
            return Refused(outcome, "Un fichier CSV du rapport n'a pas pu être écrit",
                           csv.failedPath, SystemErrorText(csv.error));
        const DWORD error = WriteWholeFile(outcome.pagePath, page);
        if (error != ERROR_SUCCESS)
            return Refused(outcome, "La page du rapport n'a pas pu être écrite", outcome.pagePath,
                           SystemErrorText(error));
        outcome.written = true;
        if (keepRecording) {
            outcome.recording = std::move(read.recording);
            outcome.material = std::move(material);
        }
        return outcome;
    } catch (const std::bad_alloc&) {
        return Refused(outcome, "Le rapport du fichier suivant n'a pas pu être fait", path,
                       SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
    }
}
