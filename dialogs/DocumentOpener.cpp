// The document opener: the command line for a target, started through WinExec.
#include "DocumentOpener.h"

#include "EndsWith.h"
#include "VPrompt.h"
#include "win/CommandStart.h"

#include <windows.h>

namespace {

// The two programs are named by their full path in the system folder: by a bare name,
// WinExec would look in Kadrel's own folder and in the current folder first, where a
// planted notepad.exe or rundll32.exe would run instead.
std::string SystemProgram(const char* fileName) {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return fileName;
    return "\"" + std::string(folder, length) + "\\" + fileName + "\"";
}

}  // namespace

std::string DocumentViewCommand() { return SystemProgram("notepad.exe") + " "; }

std::string DocumentOpenCommand() {
    return SystemProgram("rundll32.exe") + " url.dll,FileProtocolHandler ";
}

namespace {

// The answer that runs the batch file; any other one, closing included, shows it.
constexpr int runAnswer = 1;

bool UserRunsBatchFile() {
    return PromptChoice(
               "Attention, ce fichier va exécuter certaines opérations.\r\n\r\n"
               "Voulez-vous l'afficher ou l'exécuter ?",
               "Attention !", promptWarning, {"Afficher", "Exécuter"}) == runAnswer;
}

}  // namespace

void OpenDocument(const std::string& target, int showMode) {
    std::string command;
    if (EndsWith(target, ".bat", AnyCase)) {
        command = UserRunsBatchFile() ? DocumentOpenCommand() : DocumentViewCommand();
    } else if (EndsWith(target, ".sys", AnyCase) || EndsWith(target, ".cfg", AnyCase)) {
        command = DocumentViewCommand();
    } else {
        command = DocumentOpenCommand();
    }
    StartCommandLine(command + target, showMode);
}
