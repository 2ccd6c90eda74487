// What the stand-in's tests share.
#pragma once

#include <string>

// The pipe this test program's simulators serve (set for the library in main).
std::string TestPipeName();
