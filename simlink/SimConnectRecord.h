// SimConnectRecord.h: one record received from SimConnect, decoded from its bytes.
//
// SimConnect hands the program a pointer to a record and, sometimes, its size; the record
// itself says how long it is (dwSize) and, for data records, how many values it carries
// (dwDefineCount). None of these is trusted: a record is read only as far as both the given
// size and its own dwSize allow, every field is copied out of the bytes (SimConnect's buffer
// promises no alignment), and a record too short for the fields of its kind is not read at
// all. Portable: no Windows header, so it is tested and fuzzed natively as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// Too short for a header, or for the fields of its kind: not read, and ignored.
struct UnreadableRecord {
    bool operator==(const UnreadableRecord&) const = default;
};

// SimConnect's report of a failed request.
struct ReceivedException {
    std::uint32_t exception = 0;  // a SIMCONNECT_EXCEPTION code, possibly out of the list
    std::uint32_t sendId = 0;     // packet id of the failed request
    std::uint32_t index = 0;      // index of the faulty parameter
    bool operator==(const ReceivedException&) const = default;
};

// The connection is open: the simulator's name and version, and SimConnect's.
struct ReceivedOpen {
    std::string applicationName;               // up to its first NUL, at most 256 characters
    std::uint32_t applicationVersion[4] = {};  // major, minor, build major, build minor
    std::uint32_t simConnectVersion[4] = {};   // the same for SimConnect
    bool operator==(const ReceivedOpen&) const = default;
};

// The simulator quit.
struct ReceivedQuit {
    bool operator==(const ReceivedQuit&) const = default;
};

// A subscribed system event.
struct ReceivedEvent {
    std::uint32_t eventId = 0;  // the client event id given when subscribing
    std::uint32_t data = 0;     // the event's value
    bool operator==(const ReceivedEvent&) const = default;
};

// Data on a simulation object: the 8-byte values the record really holds, at most
// dwDefineCount of them.
struct ReceivedData {
    std::uint32_t defineId = 0;
    std::vector<double> values;
    bool valuesMissing = false;  // dwDefineCount is more than the record holds
    bool operator==(const ReceivedData&) const = default;
};

// Any other kind, known or not: only its dwID is read.
struct ReceivedOther {
    std::uint32_t kind = 0;
    bool operator==(const ReceivedOther&) const = default;
};

using ReceivedRecord = std::variant<UnreadableRecord, ReceivedException, ReceivedOpen, ReceivedQuit,
                                    ReceivedEvent, ReceivedData, ReceivedOther>;

// Decodes the record at bytes, of which at most size bytes may be read.
ReceivedRecord DecodeSimConnectRecord(const void* bytes, std::size_t size);

// Bytes of a record's header (dwSize, dwVersion, dwID), and the size it declares (dwSize),
// read from the first four of at least that many bytes.
constexpr std::size_t RecordHeaderSize = 12;
std::uint32_t DeclaredRecordSize(const void* header);

// "SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED(7) dwSendID=5 dwIndex=0"
std::string ExceptionText(const ReceivedException& record);
// "Simulateur v10.0.61637.0, SimConnect v10.0.61259.0"
std::string VersionText(const ReceivedOpen& record);
