// The main window's housekeeping apart from its design: the program's contact address and
// home page, the caption that shows the program's version, and the two options of the
// control strip, kept in the settings from one run to the next.
#pragma once

#include <string>

// Where users reach the program's maker: example addresses until the program has its own.
inline constexpr char ContactAddress[] = "kadrel@vorn.example";
inline constexpr char HomePageAddress[] =
    "https://www.vorn.example/Vorn/Programmes/Kadrel/index.asp";

// "(Kadrel v1.0.0.0) © kadrel@vorn.example": the running program's name and version, and
// the contact address.
std::string MainCaption();

// The options of the control strip.
struct MainOptions {
    bool showDuringPauses = true;  // "Afficher durant les pauses", stored inverted as "NoPause"
    bool record = false;           // "Enregistrer sur le bureau", stored as "Rec"
};

// What the last normal close stored; an absent or unreadable value counts as no, so the
// options are then those of the design: display during pauses, no recording.
MainOptions LoadMainOptions();
// "NoPause", then "Rec", each as "True" or "False".
void SaveMainOptions(const MainOptions& options);
