// SimConnectRecordTest.cpp: decoding received records from their bytes, well-formed and
// not. Every record is given in a buffer of exactly the size the decoder may read, so that
// the sanitizers of the native build catch any read past it.
#include "RecordBytes.h"
#include "SimConnectRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using records::Bytes;

// A copy of the first size bytes in a heap block of exactly that size, at an odd address
// (SimConnect promises no alignment).
class ExactBuffer {
public:
    ExactBuffer(const Bytes& bytes, std::size_t size)
        : block_(std::make_unique<unsigned char[]>(size + 1)), size_(size) {
        const std::size_t copied = std::min(size, bytes.size());
        if (copied > 0) std::memcpy(block_.get() + 1, bytes.data(), copied);
    }
    const unsigned char* Data() const { return block_.get() + 1; }
    std::size_t Size() const { return size_; }

private:
    std::unique_ptr<unsigned char[]> block_;
    std::size_t size_;
};

ReceivedRecord Decode(const Bytes& bytes, std::size_t size) {
    const ExactBuffer buffer(bytes, size);
    return DecodeSimConnectRecord(buffer.Data(), buffer.Size());
}

ReceivedRecord Decode(const Bytes& bytes) { return Decode(bytes, bytes.size()); }

TEST(SimConnectRecord, EachKindDecodesItsFields) {
    EXPECT_EQ(Decode(records::Exception(7, 5, 0)), ReceivedRecord(ReceivedException{7, 5, 0}));
    EXPECT_EQ(Decode(records::Quit()), ReceivedRecord(ReceivedQuit{}));
    EXPECT_EQ(Decode(records::Event(11, 1)), ReceivedRecord(ReceivedEvent{11, 1}));
    EXPECT_EQ(Decode(records::Data(42, {1.5, -2.25, 1e300})),
              ReceivedRecord(ReceivedData{42, {1.5, -2.25, 1e300}}));
    EXPECT_EQ(Decode(records::Data(42, {})), ReceivedRecord(ReceivedData{42, {}}));

    const auto open = std::get<ReceivedOpen>(Decode(records::StandardOpen()));
    EXPECT_EQ(open.applicationName, "Simulateur");
    EXPECT_EQ(VersionText(open), "Simulateur v10.0.61637.0, SimConnect v10.0.61259.0");
}

TEST(SimConnectRecord, OtherKindsGiveOnlyTheirKind) {
    for (std::uint32_t kind : {0u, 5u, 6u, 7u, 9u, 10u, 16u, 17u, 1000u, 0xFFFFFFFFu})
        EXPECT_EQ(Decode(records::Plain(kind)), ReceivedRecord(ReceivedOther{kind})) << kind;
}

TEST(SimConnectRecord, TextsOfExceptionsAndVersions) {
    EXPECT_EQ(ExceptionText({7, 5, 0}),
              "SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED(7) dwSendID=5 dwIndex=0");
    EXPECT_EQ(ExceptionText({31, 4294967295u, 12}),
              "SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS(31) dwSendID=4294967295 dwIndex=12");
    EXPECT_EQ(ExceptionText({32, 1, 2}), "SIMCONNECT_EXCEPTION_UNKNOWN(32) dwSendID=1 dwIndex=2");

    ReceivedOpen open;
    open.applicationName = "Microsoft Flight Simulator X";
    std::copy_n(std::begin({10u, 0u, 61472u, 0u}), 4, open.applicationVersion);
    std::copy_n(std::begin({10u, 0u, 61259u, 4294967295u}), 4, open.simConnectVersion);
    EXPECT_EQ(VersionText(open),
              "Microsoft Flight Simulator X v10.0.61472.0, "
              "SimConnect v10.0.61259.4294967295");
}

TEST(SimConnectRecord, AnApplicationNameWithoutItsEndStopsAtItsField) {
    const std::string full(300, 'A');
    const auto open =
        std::get<ReceivedOpen>(Decode(records::Open(full, {1, 2, 3, 4}, {5, 6, 7, 8})));
    EXPECT_EQ(open.applicationName, std::string(256, 'A'));
    EXPECT_EQ(open.applicationVersion[0], 1u);
    EXPECT_EQ(open.simConnectVersion[3], 8u);
}

TEST(SimConnectRecord, DataValuesAreReadOnlyAsFarAsTheRecordHoldsThem) {
    // Count beyond the record's size: only the values it holds, and the rest said missing.
    constexpr bool missing = true;
    EXPECT_EQ(Decode(records::Data(42, {1, 2}, 1000)),
              ReceivedRecord(ReceivedData{42, {1, 2}, missing}));
    EXPECT_EQ(Decode(records::Data(42, {}, 0xFFFFFFFF)),
              ReceivedRecord(ReceivedData{42, {}, missing}));
    // Fewer declared than held: only those declared, none missing.
    EXPECT_EQ(Decode(records::Data(42, {1, 2, 3}, 1)), ReceivedRecord(ReceivedData{42, {1}}));
    EXPECT_EQ(Decode(records::Data(42, {1, 2})), ReceivedRecord(ReceivedData{42, {1, 2}}));
    // A value cut short is not a value.
    EXPECT_EQ(Decode(records::Cut(records::Data(42, {1, 2}), 40 + 8 + 7)),
              ReceivedRecord(ReceivedData{42, {1}, missing}));

    // dwSize claiming more than the caller may read: the caller's size holds.
    const Bytes claimsMore = records::WithDeclaredSize(records::Data(42, {1, 2, 3}), 4096);
    EXPECT_EQ(Decode(claimsMore, 40 + 16), ReceivedRecord(ReceivedData{42, {1, 2}, missing}));
    // The caller allowing more than dwSize says: dwSize holds.
    const Bytes claimsLess = records::WithDeclaredSize(records::Data(42, {1, 2, 3}), 40 + 8);
    EXPECT_EQ(Decode(claimsLess), ReceivedRecord(ReceivedData{42, {1}, missing}));
}

TEST(SimConnectRecord, RecordsTooShortForTheirKindAreNotRead) {
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t size;
    } cases[] = {
        {"nothing", {}, 0},
        {"less than a header", records::Quit(), 11},
        {"dwSize 0", records::WithDeclaredSize(records::Event(11, 1), 0), 24},
        {"dwSize shorter than a header", records::WithDeclaredSize(records::Quit(), 8), 12},
        {"exception", records::Cut(records::Exception(1, 2, 3), 20), 20},
        {"open", records::Cut(records::StandardOpen(), 299), 299},
        {"event", records::Cut(records::Event(11, 1), 20), 20},
        {"data", records::Cut(records::Data(42, {1}), 36), 36},
        {"event cut by dwSize", records::WithDeclaredSize(records::Event(11, 1), 23), 24},
        {"data cut by the caller", records::Data(42, {1}), 39},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Decode(entry.bytes, entry.size), ReceivedRecord(UnreadableRecord{}))
            << entry.name;

    EXPECT_EQ(DecodeSimConnectRecord(nullptr, 100), ReceivedRecord(UnreadableRecord{}));
}

TEST(SimConnectRecord, TheDeclaredSizeIsReadFromTheHeader) {
    const ExactBuffer buffer(records::WithDeclaredSize(records::Quit(), 0x01020304), 12);
    EXPECT_EQ(DeclaredRecordSize(buffer.Data()), 0x01020304u);
}

}  // namespace
