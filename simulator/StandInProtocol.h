// StandInProtocol.h: what our stand-in SimConnect.dll and the stand-in simulator say to each
// other over their local named pipe. Test and demo tooling only, never shipped.
//
// Both directions carry messages framed by a 32-bit length (the number of bytes that follow,
// at most maxMessageSize). The client library sends calls: a CallHeader and the fixed fields
// of its kind, strings NUL-terminated within their field. The simulator sends SimConnect
// records exactly as the library hands them to its caller, well-formed or, on purpose, not.
//
// Pipe name: "\\.\pipe\" followed by defaultPipeName, or by the name given in the environment
// variable KADREL_STANDIN_PIPE (library) or with --pipe (simulator), so that parallel test
// rigs need not share one simulator.
#pragma once

#include "SimConnectTypes.h"

#include <string>

namespace standin {

constexpr char defaultPipeName[] = "KadrelStandInSimulator";
constexpr char pipeNameVariable[] = "KADREL_STANDIN_PIPE";

// With this environment variable set to 1, the library hands out every record so that its
// last received byte lies right before an inaccessible page: a caller that reads past the
// bytes it was given faults at once (tests of malformed records). Otherwise records sit in
// zero-padded blocks.
constexpr char guardedRecordsVariable[] = "KADREL_STANDIN_GUARDED";

// What the library has done in one process, published in a small shared memory block named
// after the process (LibraryCountersName), so that tests and benchmarks can watch a client's
// queue from outside. Counted over every connection of the process since the library loaded.
struct LibraryCounters {
    volatile LONG64 received;  // records received from the simulator (or made up: see QUIT)
    volatile LONG64 fetched;   // records handed to the caller by SimConnect_GetNextDispatch
    volatile LONG64 dropped;   // records received while the queue was full
};

// "Local\KadrelStandInLibrary_" followed by the process id.
std::string LibraryCountersName(DWORD processId);

// The largest message either side accepts; anything larger breaks the connection.
constexpr DWORD maxMessageSize = 65536;

// dwVersion of every record the stand-in sends.
constexpr DWORD recordVersion = 4;

// The pipe's path for a name: letters, digits, '.', '_' and '-' only, 1 to 200 of them, so a
// name can never point outside the local pipe folder. Empty when the name is not acceptable.
std::string PipePath(const std::string& name);

// The path the library connects to: the environment variable's name when set (empty when
// that name is not acceptable), else the default name's.
std::string PipePathFromEnvironment();

enum class CallKind : DWORD {
    Open = 1,
    SubscribeToSystemEvent,
    AddToDataDefinition,
    RequestDataOnSimObject,
    FlightSave,
};

// Every call starts with this; packetId counts the calls of one connection from 1.
struct CallHeader {
    CallKind kind;
    DWORD packetId;
};

constexpr std::size_t nameSize = 256;

struct OpenCall {
    CallHeader header;
    char clientName[nameSize];
    DWORD configIndex;
};

struct SubscribeCall {
    CallHeader header;
    DWORD eventId;
    char eventName[nameSize];
};

struct AddToDataDefinitionCall {
    CallHeader header;
    DWORD defineId;
    char datumName[nameSize];
    char unitsName[nameSize];
    DWORD datumType;
    float epsilon;
    DWORD datumId;
};

struct RequestDataCall {
    CallHeader header;
    DWORD requestId;
    DWORD defineId;
    DWORD objectId;
    DWORD period;
    DWORD flags;
    DWORD origin;
    DWORD interval;
    DWORD limit;
};

struct FlightSaveCall {
    CallHeader header;
    char fileName[MAX_PATH];
    char description[nameSize];
    DWORD flags;
};

// Copies text (null counts as empty) into a fixed field, cut to fit, always NUL-terminated.
template <std::size_t N>
void CopyField(char (&field)[N], const char* text) {
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < N; ++i)
        field[i] = text[i];
    field[i] = '\0';
}

// A received field as text, up to its first NUL or its end, whichever comes first.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length])
        ++length;
    return std::string(field, length);
}

}  // namespace standin
