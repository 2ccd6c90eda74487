// SystemEvents.cpp: the system event names and the simulated aircraft's variables.
#include "SystemEvents.h"

#include <windows.h>

#include <iterator>

namespace standin {
namespace {

// In the order of SystemEvent.
constexpr const char* eventNames[] = {
    "1sec",
    "4sec",
    "6Hz",
    "AircraftLoaded",
    "Crashed",
    "CrashReset",
    "FlightLoaded",
    "FlightSaved",
    "FlightPlanActivated",
    "FlightPlanDeactivated",
    "Frame",
    "Pause",
    "Paused",
    "PauseFrame",
    "PositionChanged",
    "Sim",
    "SimStart",
    "SimStop",
    "Sound",
    "Unpaused",
    "View",
    "WeatherModeChanged",
    "ObjectAdded",
    "ObjectRemoved",
    "Mission",
    "MissionCompleted",
    "CustomMissionActionExecuted",
};
static_assert(std::size(eventNames) == static_cast<std::size_t>(SystemEvent::Unknown));

struct Variable {
    const char* name;
    double value;
};

// A light aircraft south of Paris, heading west at 3,500 feet.
constexpr Variable variables[] = {
    {"Plane latitude", 48.7233},
    {"Plane longitude", 2.3794},
    {"Plane altitude", 3500.0},
    {"Plane alt above ground", 3220.0},
    {"Plane heading degrees true", 270.0},
    {"Airspeed indicated", 110.0},
    {"Ground velocity", 118.5},
    {"Sim on ground", 0.0},
};

bool SameName(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

}  // namespace

SystemEvent SystemEventByName(const std::string& name) {
    for (std::size_t i = 0; i < std::size(eventNames); ++i)
        if (SameName(name, eventNames[i])) return static_cast<SystemEvent>(i);
    return SystemEvent::Unknown;
}

double SimulationVariable(const std::string& name) {
    for (const Variable& variable : variables)
        if (SameName(name, variable.name)) return variable.value;
    return 0;
}

}  // namespace standin
