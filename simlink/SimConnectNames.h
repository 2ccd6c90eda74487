// SimConnectNames.h: SimConnect's two enumerations whose member names the program shows
// (kinds of received record, exception codes), and those names as text.
// Portable: no Windows header, so the record decoding builds and is tested natively too.
#pragma once

#include <cstdint>

// The two enumerations whose member names appear in the program's messages. Each list
// is written once and gives both the enumeration and the names shown at run time, so
// the texts are always the identifiers themselves (the two "_Type" spellings included).
#define SIMCONNECT_RECV_ID_MEMBERS(X)            \
    X(SIMCONNECT_RECV_ID_NULL)                   \
    X(SIMCONNECT_RECV_ID_EXCEPTION)              \
    X(SIMCONNECT_RECV_ID_OPEN)                   \
    X(SIMCONNECT_RECV_ID_QUIT)                   \
    X(SIMCONNECT_RECV_ID_EVENT)                  \
    X(SIMCONNECT_RECV_ID_EVENT_OBJECT_ADDREMOVE) \
    X(SIMCONNECT_RECV_ID_EVENT_FILENAME)         \
    X(SIMCONNECT_RECV_ID_EVENT_FRAME)            \
    X(SIMCONNECT_RECV_ID_SIMOBJECT_DATA)         \
    X(SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE)  \
    X(SIMCONNECT_RECV_ID_WEATHER_OBSERVATION)    \
    X(SIMCONNECT_RECV_ID_CLOUD_STATE)            \
    X(SIMCONNECT_RECV_ID_ASSIGNED_OBJECT_ID)     \
    X(SIMCONNECT_RECV_ID_RESERVED_KEY)           \
    X(SIMCONNECT_RECV_ID_CUSTOM_ACTION)          \
    X(SIMCONNECT_RECV_ID_SYSTEM_STATE)           \
    X(SIMCONNECT_RECV_ID_CLIENT_DATA)

#define SIMCONNECT_EXCEPTION_MEMBERS(X)                       \
    X(SIMCONNECT_EXCEPTION_NONE)                              \
    X(SIMCONNECT_EXCEPTION_ERROR)                             \
    X(SIMCONNECT_EXCEPTION_SIZE_MISMATCH)                     \
    X(SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID)                   \
    X(SIMCONNECT_EXCEPTION_UNOPENED)                          \
    X(SIMCONNECT_EXCEPTION_VERSION_MISMATCH)                  \
    X(SIMCONNECT_EXCEPTION_TOO_MANY_GROUPS)                   \
    X(SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED)                 \
    X(SIMCONNECT_EXCEPTION_TOO_MANY_EVENT_NAMES)              \
    X(SIMCONNECT_EXCEPTION_EVENT_ID_DUPLICATE)                \
    X(SIMCONNECT_EXCEPTION_TOO_MANY_MAPS)                     \
    X(SIMCONNECT_EXCEPTION_TOO_MANY_OBJECTS)                  \
    X(SIMCONNECT_EXCEPTION_TOO_MANY_REQUESTS)                 \
    X(SIMCONNECT_EXCEPTION_WEATHER_INVALID_PORT)              \
    X(SIMCONNECT_EXCEPTION_WEATHER_INVALID_METAR)             \
    X(SIMCONNECT_EXCEPTION_WEATHER_UNABLE_TO_GET_OBSERVATION) \
    X(SIMCONNECT_EXCEPTION_WEATHER_UNABLE_TO_CREATE_STATION)  \
    X(SIMCONNECT_EXCEPTION_WEATHER_UNABLE_TO_REMOVE_STATION)  \
    X(SIMCONNECT_EXCEPTION_INVALID_DATA_Type)                 \
    X(SIMCONNECT_EXCEPTION_INVALID_DATA_SIZE)                 \
    X(SIMCONNECT_EXCEPTION_DATA_ERROR)                        \
    X(SIMCONNECT_EXCEPTION_INVALID_ARRAY)                     \
    X(SIMCONNECT_EXCEPTION_CREATE_OBJECT_FAILED)              \
    X(SIMCONNECT_EXCEPTION_LOAD_FLIGHTPLAN_FAILED)            \
    X(SIMCONNECT_EXCEPTION_OPERATION_INVALID_FOR_OBJECT_Type) \
    X(SIMCONNECT_EXCEPTION_ILLEGAL_OPERATION)                 \
    X(SIMCONNECT_EXCEPTION_ALREADY_SUBSCRIBED)                \
    X(SIMCONNECT_EXCEPTION_INVALID_ENUM)                      \
    X(SIMCONNECT_EXCEPTION_DEFINITION_ERROR)                  \
    X(SIMCONNECT_EXCEPTION_DUPLICATE_ID)                      \
    X(SIMCONNECT_EXCEPTION_DATUM_ID)                          \
    X(SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS)

#define SIMCONNECT_ENUM_MEMBER(name) name,

// Kind of a received record (SIMCONNECT_RECV::dwID); values 0 to 16 in this order.
enum SIMCONNECT_RECV_ID : std::uint32_t { SIMCONNECT_RECV_ID_MEMBERS(SIMCONNECT_ENUM_MEMBER) };

// Error code of an EXCEPTION record; values 0 to 31 in this order.
enum SIMCONNECT_EXCEPTION : std::uint32_t { SIMCONNECT_EXCEPTION_MEMBERS(SIMCONNECT_ENUM_MEMBER) };

#undef SIMCONNECT_ENUM_MEMBER

static_assert(SIMCONNECT_RECV_ID_CLIENT_DATA == 16);
static_assert(SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS == 31);

// Member name of value n of each enumeration, as written above. A value outside the
// enumeration gives "SIMCONNECT_RECV_ID_UNKNOWN" or "SIMCONNECT_EXCEPTION_UNKNOWN".
const char* SimConnectRecvIdName(std::uint32_t n);
const char* SimConnectExceptionName(std::uint32_t n);
