// Scenario.h: the stand-in simulator's script, read from a small text file (the commands
// are listed at the top of Scenario.cpp).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

// The highest frame rate a script or the window may ask for, in frames per second.
constexpr double highestFrameRate = 100000;

enum class Command {
    Fps,          // numbers: rate
    Ramp,         // numbers: from, to, seconds
    Jitter,       // numbers: fraction, seed
    Wait,         // numbers: seconds
    AwaitClient,  //
    Freeze,       // numbers: seconds
    Hitch,        // numbers: milliseconds (0: off), every N frames (0: the frame under way)
    Pause,        // numbers: 1 on, 0 off
    Sim,          // numbers: 1 start, 0 stop
    View,         // numbers: value
    Event,        // name empty: numbers id, value; else numbers: value
    Exception,    // numbers: code, send id, index
    Record,       // numbers: kind
    Raw,          // bytes
    Quit,         //
    Repeat,       //
};

struct Step {
    Command command = Command::Quit;
    int line = 0;      // in the file, from 1
    std::string text;  // the command as written, for the demo window
    std::vector<double> numbers;
    std::string name;
    std::vector<BYTE> bytes;

    DWORD Number(std::size_t i) const { return static_cast<DWORD>(numbers.at(i)); }
};

struct Scenario {
    std::vector<Step> steps;
};

// Reads a script. On a faulty line gives false and a French message naming the line.
bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error);

// Reads a script file (false and a message when it cannot be read or parsed).
bool LoadScenario(const std::string& path, Scenario& scenario, std::string& error);

}  // namespace standin
