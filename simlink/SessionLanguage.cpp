// SessionLanguage.cpp: whether the session speaks French, decided once at start-up from
// the name the system gives its default language ("Français (France)"); a test may choose
// it instead, to run the texts of both languages.
#include "SessionLanguage.h"
#include "SessionLanguageChoice.h"

#include <windows.h>

#include <cctype>

namespace {

// Removes blanks and control characters from both ends.
std::string Trimmed(const std::string& text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string SystemLanguageName() {
    char name[100] = {};
    VerLanguageNameA(GetSystemDefaultLangID(), name, sizeof name);
    name[sizeof name - 1] = '\0';
    return name;
}

}  // namespace

bool IsFrenchLanguageName(const std::string& languageName) {
    std::string name = Trimmed(languageName);
    // "Français (Suisse)": the country in brackets goes, with its opening bracket.
    if (!name.empty() && name.back() == ')') {
        while (!name.empty() && name.back() != '(')
            name.pop_back();
        if (!name.empty()) name.pop_back();
        name = Trimmed(name);
    }
    return name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'f' &&
           std::tolower(static_cast<unsigned char>(name[1])) == 'r';
}

namespace {
bool frenchTexts = IsFrenchLanguageName(SystemLanguageName());
}  // namespace

const bool& IsFrench = frenchTexts;

void ChooseSessionLanguageForTests(bool french) { frenchTexts = french; }
