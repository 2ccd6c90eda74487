// Resource identifiers shared by kadrel.rc and the code.
#pragma once

#define IDI_KADREL 1       // the program's icon
#define IDB_VORN_LOGO 101  // the maker's logo on the control strip (113 x 20, 256 colours)
