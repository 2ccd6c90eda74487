// The recordings chosen through GetOpenFileNameA, several at once.
#include "RecordingPicker.h"

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

const char* const RecordingPickerTitle = "Choisir les enregistrements de Kadrel";

namespace {

// Description and pattern pairs, each ending in a NUL, the list in a second one.
constexpr char filter[] =
    "Enregistrements de Kadrel (Kadrel_*.txt)\0Kadrel_*.txt\0"
    "Tous les fichiers (*.*)\0*.*\0";

// Room for a few hundred names at once; a larger choice is reported, not cut short.
constexpr DWORD choiceRoom = 64 * 1024;

// The dialog's answer: a full path alone, or a folder followed by names in that folder;
// each ends with a NUL and the list with a second one.
std::vector<std::string> PathsOfChoice(const char* choice) {
    std::vector<std::string> parts;
    for (const char* part = choice; *part; part += parts.back().size() + 1)
        parts.emplace_back(part);
    if (parts.size() <= 1) return parts;
    std::string folder = parts.front();
    if (folder.back() != '\\') folder += '\\';
    std::vector<std::string> paths;
    for (size_t i = 1; i < parts.size(); ++i)
        paths.push_back(folder + parts[i]);
    return paths;
}

}  // namespace

PickedRecordings PickRecordings(const std::string& initialFolder) {
    std::string choice(choiceRoom, '\0');
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = choice.data();
    dialog.nMaxFile = choiceRoom;
    dialog.lpstrInitialDir = initialFolder.c_str();
    dialog.lpstrTitle = RecordingPickerTitle;
    // OFN_NOCHANGEDIR: the program's current folder stays where it was.
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                   OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;

    PickedRecordings picked;
    if (GetOpenFileNameA(&dialog)) {
        picked.paths = PathsOfChoice(choice.c_str());
        return picked;
    }
    const DWORD error = CommDlgExtendedError();
    if (error == 0) return picked;  // cancelled
    picked.failed = true;
    picked.problem = error == FNERR_BUFFERTOOSMALL
                         ? "Trop de fichiers ont été choisis à la fois : choisissez-en moins, "
                           "en plusieurs fois."
                         : "La fenêtre de choix des fichiers n'a pas pu s'ouvrir (erreur " +
                               std::to_string(error) + ").";
    return picked;
}
