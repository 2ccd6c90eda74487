// The program runs as a single copy. A second copy finds the first by its application
// window (same window class and same title as its own), hands it its command-line
// arguments in a global atom with message 1125, brings it forward and ends.
#pragma once

#include <windows.h>

// Sent to the running copy's last active window: wParam is a global atom naming the second
// copy's argument text (0 when it has none to give or the text is too long for an atom),
// lParam is 0. The atom lives only while the message is handled.
inline constexpr UINT handOverMessage = WM_USER + 101;

// Returns when no other copy runs. Otherwise hands over, brings the other copy forward and
// ends this process with exit code 0 (the normal end-of-process clean-up runs), so it must
// run before this copy shows any window. The application window must carry the title.
void ActivateOtherInstance();
