// The session's language chosen by a test instead of the system: the session's texts of
// both languages then run whatever language the test machine has. The program never calls it.
#pragma once

// From now on IsFrench is french.
void ChooseSessionLanguageForTests(bool french);
