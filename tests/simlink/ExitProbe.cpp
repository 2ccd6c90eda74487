// ExitProbe.cpp: loads the SimConnect library named on its command line and ends normally,
// so a test can see that the binding frees the library at program end.
#include "SimConnectDynamic.h"

int main(int argc, char** argv) { return argc == 2 && LoadSimConnect(argv[1]) ? 0 : 1; }
