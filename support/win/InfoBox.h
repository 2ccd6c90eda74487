// A modal information message box with a single OK button.
#pragma once

#include <string>

// An empty caption stands for the application title. The box belongs to the application's
// main window once there is one. Returns when the user has dismissed the box.
void InfoBox(const std::string& text, const std::string& caption);
