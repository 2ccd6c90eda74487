// Fuzz target: the decoding of a record received from SimConnect. The input is the record's
// bytes, all of which the decoder may read and no more (the sanitizers catch any read past
// them); its dwSize and dwDefineCount say whatever the input says. Checks that what comes
// out stays within what the record holds, and that its texts can be made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "SimConnectRecord.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// How many bytes of the record the decoder may use: its dwSize, within the input.
std::size_t Readable(const uint8_t* data, std::size_t size) {
    if (size < RecordHeaderSize) return size;
    const std::size_t declared = DeclaredRecordSize(data);
    return declared < size ? declared : size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReceivedRecord record = DecodeSimConnectRecord(data, size);
    const std::size_t readable = Readable(data, size);

    if (readable < RecordHeaderSize) Require(std::holds_alternative<UnreadableRecord>(record));

    if (const auto* exception = std::get_if<ReceivedException>(&record)) {
        Require(readable >= 24);
        const std::string text = ExceptionText(*exception);
        Require(text.find(") dwSendID=") != std::string::npos);
    } else if (const auto* open = std::get_if<ReceivedOpen>(&record)) {
        Require(readable >= 300);
        Require(open->applicationName.size() <= 256);
        Require(open->applicationName.find('\0') == std::string::npos);
        Require(VersionText(*open).find(", SimConnect v") != std::string::npos);
    } else if (std::holds_alternative<ReceivedEvent>(record)) {
        Require(readable >= 24);
    } else if (const auto* values = std::get_if<ReceivedData>(&record)) {
        Require(readable >= 40);
        Require(40 + values->values.size() * sizeof(double) <= readable);
        uint32_t declaredCount;
        std::memcpy(&declaredCount, data + 36, sizeof declaredCount);
        Require(values->values.size() <= declaredCount);
        // The values are the record's own bytes.
        if (!values->values.empty())
            Require(std::memcmp(values->values.data(), data + 40,
                                values->values.size() * sizeof(double)) == 0);
    } else if (const auto* other = std::get_if<ReceivedOther>(&record)) {
        uint32_t kind;
        std::memcpy(&kind, data + 8, sizeof kind);
        Require(other->kind == kind);
    }
    return 0;
}
