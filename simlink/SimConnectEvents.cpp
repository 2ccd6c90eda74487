// SimConnectEvents.cpp: the names of the simulator's system events, as the session gives
// them to SimConnect ("Pause") and writes them in its log ("sce_Pause").
#include "VornSimConnect.h"

#include <iterator>

namespace {

constexpr const char* memberNames[] = {
    "sce_1sec",
    "sce_4sec",
    "sce_6Hz",
    "sce_AircraftLoaded",
    "sce_Crashed",
    "sce_CrashReset",
    "sce_FlightLoaded",
    "sce_FlightSaved",
    "sce_FlightPlanActivated",
    "sce_FlightPlanDeactivated",
    "sce_Frame",
    "sce_Pause",
    "sce_Paused",
    "sce_PauseFrame",
    "sce_PositionChanged",
    "sce_Sim",
    "sce_SimStart",
    "sce_SimStop",
    "sce_Sound",
    "sce_Unpaused",
    "sce_View",
    "sce_WeatherModeChanged",
    "sce_ObjectAdded",
    "sce_ObjectRemoved",
    "sce_Mission",
    "sce_MissionCompleted",
    "sce_CustomMissionActionExecuted",
};
static_assert(std::size(memberNames) == SimConnectEventCount);
static_assert(sce_CustomMissionActionExecuted == SimConnectEventCount - 1);

constexpr char memberPrefix[] = "sce_";

}  // namespace

const char* SimConnectEventMemberName(std::uint32_t event) {
    return event < std::size(memberNames) ? memberNames[event] : "sce_Unknown";
}

const char* SimConnectSystemEventName(std::uint32_t event) {
    return SimConnectEventMemberName(event) + (std::size(memberPrefix) - 1);
}
