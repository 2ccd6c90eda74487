// Whether the session speaks French (its error message, the description of a saved flight)
// or English, decided once at start-up from the name of the system's default language.
#pragma once

#include <string>

extern const bool& IsFrench;
// The rule behind IsFrench, for any language name: "Français (Suisse)" gives true.
bool IsFrenchLanguageName(const std::string& languageName);
