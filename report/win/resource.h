// Resource identifiers shared by kadrel-rapport.rc and the code.
#pragma once

#define IDI_KADREL_RAPPORT 1  // the program's icon: a report sheet with Kadrel's dial
