// The simulator's system events that the session can subscribe to, and their names: the
// member name for the log ("sce_Pause") and the system event name given to SimConnect
// ("Pause"). Both the enumeration and the names come from one list, so they cannot drift.
#pragma once

#include <cstdint>

// In client event id order: the ordinal is the id given to SimConnect.
#define SIMCONNECT_SYSTEM_EVENTS(X) \
    X(1sec)                         \
    X(4sec)                         \
    X(6Hz)                          \
    X(AircraftLoaded)               \
    X(Crashed)                      \
    X(CrashReset)                   \
    X(FlightLoaded)                 \
    X(FlightSaved)                  \
    X(FlightPlanActivated)          \
    X(FlightPlanDeactivated)        \
    X(Frame)                        \
    X(Pause)                        \
    X(Paused)                       \
    X(PauseFrame)                   \
    X(PositionChanged)              \
    X(Sim)                          \
    X(SimStart)                     \
    X(SimStop)                      \
    X(Sound)                        \
    X(Unpaused)                     \
    X(View)                         \
    X(WeatherModeChanged)           \
    X(ObjectAdded)                  \
    X(ObjectRemoved)                \
    X(Mission)                      \
    X(MissionCompleted)             \
    X(CustomMissionActionExecuted)

#define SIMCONNECT_EVENT_MEMBER(name) sce_##name,

enum TSimConnectEvent : std::uint8_t { SIMCONNECT_SYSTEM_EVENTS(SIMCONNECT_EVENT_MEMBER) };

#undef SIMCONNECT_EVENT_MEMBER

constexpr int SimConnectEventCount = sce_CustomMissionActionExecuted + 1;
static_assert(SimConnectEventCount == 27);

// "sce_Pause"; "sce_Unknown" outside the list.
const char* SimConnectEventMemberName(std::uint32_t event);
// The system event name: the member name without "sce_" ("Pause").
const char* SimConnectSystemEventName(std::uint32_t event);
