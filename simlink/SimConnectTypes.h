// SimConnectTypes.h: our own declarations of the SimConnect types this program uses
// (handle, identifiers, constants, the received records and the two enumerations whose
// member names it shows), written from SimConnect's public documentation.
//
// The received records are SimConnect's wire layout: 32-bit fields only, so they are the
// same on 32- and 64-bit builds; the size checks below guard that.
#pragma once

#include <windows.h>

// Connection handle given out by SimConnect_Open.
using SimConnectHandle = HANDLE;

// Identifiers chosen by the client; SimConnect carries them as 32-bit values.
using SIMCONNECT_CLIENT_EVENT_ID = DWORD;
using SIMCONNECT_DATA_DEFINITION_ID = DWORD;
using SIMCONNECT_DATA_REQUEST_ID = DWORD;
using SIMCONNECT_OBJECT_ID = DWORD;
using SIMCONNECT_DATA_REQUEST_FLAG = DWORD;

// "No identifier" for a datum id, and the object id of the user's own aircraft.
constexpr DWORD SIMCONNECT_UNUSED = 0xFFFFFFFF;
constexpr SIMCONNECT_OBJECT_ID SIMCONNECT_OBJECT_ID_USER = 0;

// Type of one datum in a data definition.
enum SIMCONNECT_DATATYPE : DWORD {
    SIMCONNECT_DATATYPE_INVALID,
    SIMCONNECT_DATATYPE_INT32,
    SIMCONNECT_DATATYPE_INT64,
    SIMCONNECT_DATATYPE_FLOAT32,
    SIMCONNECT_DATATYPE_FLOAT64,
    SIMCONNECT_DATATYPE_STRING8,
    SIMCONNECT_DATATYPE_STRING32,
    SIMCONNECT_DATATYPE_STRING64,
    SIMCONNECT_DATATYPE_STRING128,
    SIMCONNECT_DATATYPE_STRING256,
    SIMCONNECT_DATATYPE_STRING260,
    SIMCONNECT_DATATYPE_STRINGV,
    SIMCONNECT_DATATYPE_INITPOSITION,
    SIMCONNECT_DATATYPE_MARKERSTATE,
    SIMCONNECT_DATATYPE_WAYPOINT,
    SIMCONNECT_DATATYPE_LATLONALT,
    SIMCONNECT_DATATYPE_XYZ,
};
static_assert(SIMCONNECT_DATATYPE_FLOAT64 == 4 && SIMCONNECT_DATATYPE_INITPOSITION == 12);

// How often a data request is answered.
enum SIMCONNECT_PERIOD : DWORD {
    SIMCONNECT_PERIOD_NEVER,
    SIMCONNECT_PERIOD_ONCE,
    SIMCONNECT_PERIOD_VISUAL_FRAME,
    SIMCONNECT_PERIOD_SIM_FRAME,
    SIMCONNECT_PERIOD_SECOND,
};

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
enum SIMCONNECT_RECV_ID : DWORD { SIMCONNECT_RECV_ID_MEMBERS(SIMCONNECT_ENUM_MEMBER) };

// Error code of an EXCEPTION record; values 0 to 31 in this order.
enum SIMCONNECT_EXCEPTION : DWORD { SIMCONNECT_EXCEPTION_MEMBERS(SIMCONNECT_ENUM_MEMBER) };

#undef SIMCONNECT_ENUM_MEMBER

static_assert(SIMCONNECT_RECV_ID_CLIENT_DATA == 16);
static_assert(SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS == 31);

// Member name of value n of each enumeration, as written above. A value outside the
// enumeration gives "SIMCONNECT_RECV_ID_UNKNOWN" or "SIMCONNECT_EXCEPTION_UNKNOWN".
const char* SimConnectRecvIdName(DWORD n);
const char* SimConnectExceptionName(DWORD n);

// Received records. Every record starts with this header; dwSize is the whole record's size.
struct SIMCONNECT_RECV {
    DWORD dwSize;
    DWORD dwVersion;
    DWORD dwID;  // a SIMCONNECT_RECV_ID
};

struct SIMCONNECT_RECV_EXCEPTION : SIMCONNECT_RECV {
    DWORD dwException;  // a SIMCONNECT_EXCEPTION
    DWORD dwSendID;     // packet id of the request that failed
    DWORD dwIndex;      // index of the faulty parameter
};

struct SIMCONNECT_RECV_OPEN : SIMCONNECT_RECV {
    char szApplicationName[256];
    DWORD dwApplicationVersionMajor;
    DWORD dwApplicationVersionMinor;
    DWORD dwApplicationBuildMajor;
    DWORD dwApplicationBuildMinor;
    DWORD dwSimConnectVersionMajor;
    DWORD dwSimConnectVersionMinor;
    DWORD dwSimConnectBuildMajor;
    DWORD dwSimConnectBuildMinor;
    DWORD dwReserved1;
    DWORD dwReserved2;
};

struct SIMCONNECT_RECV_QUIT : SIMCONNECT_RECV {};

struct SIMCONNECT_RECV_EVENT : SIMCONNECT_RECV {
    DWORD uGroupID;
    DWORD uEventID;  // the client event id given when subscribing
    DWORD dwData;    // the event's value
};

// The datums follow from dwData on, in the order of the definition; with FLOAT64 datums
// they are consecutive 8-byte floats. SimConnect's buffer only promises 4-byte alignment,
// so copy them out rather than casting.
struct SIMCONNECT_RECV_SIMOBJECT_DATA : SIMCONNECT_RECV {
    DWORD dwRequestID;
    DWORD dwObjectID;
    DWORD dwDefineID;
    DWORD dwFlags;
    DWORD dwentrynumber;
    DWORD dwoutof;
    DWORD dwDefineCount;
    DWORD dwData;
};

struct SIMCONNECT_RECV_SIMOBJECT_DATA_BYTYPE : SIMCONNECT_RECV_SIMOBJECT_DATA {};

static_assert(sizeof(SIMCONNECT_RECV) == 12);
static_assert(sizeof(SIMCONNECT_RECV_EXCEPTION) == 24);
static_assert(sizeof(SIMCONNECT_RECV_OPEN) == 308);
static_assert(sizeof(SIMCONNECT_RECV_QUIT) == 12);
static_assert(sizeof(SIMCONNECT_RECV_EVENT) == 24);
static_assert(sizeof(SIMCONNECT_RECV_SIMOBJECT_DATA) == 44);
static_assert(sizeof(SIMCONNECT_RECV_SIMOBJECT_DATA_BYTYPE) == 44);
