// Arguments handed over to the running copy of the program.
#include "ArgumentText.h"

#include <algorithm>

namespace {

bool NamesProgramFile(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return text.find(".EXE") != std::string::npos;
}

}  // namespace

std::string ArgumentText(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += argument + ' ';
        if (NamesProgramFile(text)) text.clear();
    }
    return text;
}
