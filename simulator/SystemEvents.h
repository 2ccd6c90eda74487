// SystemEvents.h: the simulator system events a client may subscribe to, by name, and the
// values of the simulation variables the stand-in reports.
#pragma once

#include <string>

namespace standin {

// The system events the stand-in knows, in SimConnect's documented set.
enum class SystemEvent {
    OneSecond,
    FourSeconds,
    SixHz,
    AircraftLoaded,
    Crashed,
    CrashReset,
    FlightLoaded,
    FlightSaved,
    FlightPlanActivated,
    FlightPlanDeactivated,
    Frame,
    Pause,
    Paused,
    PauseFrame,
    PositionChanged,
    Sim,
    SimStart,
    SimStop,
    Sound,
    Unpaused,
    View,
    WeatherModeChanged,
    ObjectAdded,
    ObjectRemoved,
    Mission,
    MissionCompleted,
    CustomMissionActionExecuted,
    Unknown,
};

// The event of a name as a client subscribes it ("Pause", "Sim", ...), any case; Unknown
// for a name SimConnect does not know.
SystemEvent SystemEventByName(const std::string& name);

// The value the stand-in reports for a simulation variable, by name, any case: the user's
// aircraft flies straight and level (see the table in SystemEvents.cpp); 0 for a variable
// it does not simulate.
double SimulationVariable(const std::string& name);

}  // namespace standin
