// SimConnectEvent.cpp: the names of the simulator's system events, as the session gives
// them to SimConnect ("Pause") and writes them in its log ("sce_Pause").
#include "SimConnectEvent.h"

#include <iterator>

namespace {

#define SIMCONNECT_EVENT_MEMBER_NAME(name) "sce_" #name,

constexpr const char* memberNames[] = {SIMCONNECT_SYSTEM_EVENTS(SIMCONNECT_EVENT_MEMBER_NAME)};

#undef SIMCONNECT_EVENT_MEMBER_NAME

static_assert(std::size(memberNames) == SimConnectEventCount);

constexpr char memberPrefix[] = "sce_";

}  // namespace

const char* SimConnectEventMemberName(std::uint32_t event) {
    return event < std::size(memberNames) ? memberNames[event] : "sce_Unknown";
}

const char* SimConnectSystemEventName(std::uint32_t event) {
    return SimConnectEventMemberName(event) + (std::size(memberPrefix) - 1);
}
