// The document opener: the command line for a target, started through WinExec.
#include "DocumentOpener.h"

#include "EndsWith.h"
#include "VPrompt.h"
#include "win/CommandStart.h"

namespace {

const char viewCommand[] = "notepad ";
const char openCommand[] = "rundll32 url.dll,FileProtocolHandler ";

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
    if (EndsWith(target, ".bat", false)) {
        command = UserRunsBatchFile() ? openCommand : viewCommand;
    } else if (EndsWith(target, ".sys", false) || EndsWith(target, ".cfg", false)) {
        command = viewCommand;
    } else {
        command = openCommand;
    }
    StartCommandLine(command + target, showMode);
}
