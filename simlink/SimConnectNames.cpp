// SimConnectNames.cpp: the member names of SIMCONNECT_RECV_ID and SIMCONNECT_EXCEPTION as
// text, for the messages that report received records and SimConnect's errors.
#include "SimConnectNames.h"

#include <iterator>

namespace {

#define SIMCONNECT_MEMBER_NAME(name) #name,

constexpr const char* recvIdNames[] = {SIMCONNECT_RECV_ID_MEMBERS(SIMCONNECT_MEMBER_NAME)};
constexpr const char* exceptionNames[] = {SIMCONNECT_EXCEPTION_MEMBERS(SIMCONNECT_MEMBER_NAME)};

#undef SIMCONNECT_MEMBER_NAME

static_assert(std::size(recvIdNames) == SIMCONNECT_RECV_ID_CLIENT_DATA + 1);
static_assert(std::size(exceptionNames) == SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS + 1);

}  // namespace

const char* SimConnectRecvIdName(std::uint32_t n) {
    return n < std::size(recvIdNames) ? recvIdNames[n] : "SIMCONNECT_RECV_ID_UNKNOWN";
}

const char* SimConnectExceptionName(std::uint32_t n) {
    return n < std::size(exceptionNames) ? exceptionNames[n] : "SIMCONNECT_EXCEPTION_UNKNOWN";
}
