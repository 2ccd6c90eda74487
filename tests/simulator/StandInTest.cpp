// The stand-in simulator and its SimConnect.dll, tested through the program's own binding
// (EnsureSimConnect loads the library installed in the system folder) against started
// simulators: connections, data records, events, exceptions, records of any shape, the
// ends of a connection, and the truth file.
#include "StandInClient.h"
#include "StandInSimulator.h"
#include "StandInTest.h"
#include "SimConnectUnreachable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

class StandIn : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureSimConnect())
            << "no SimConnect.dll in " << standin::InstalledSimConnectPath();
    }
    void TearDown() override { UnloadSimConnect(); }

    bool StartSimulator(const std::string& scenario = "") {
        return simulator.Start({.scenario = scenario, .pipeName = TestPipeName()});
    }

    // Opens the client and waits for the OPEN record.
    static void Connect(StandInClient& client) {
        ASSERT_EQ(client.Open(), S_OK);
        ASSERT_GE(client.WaitForRecord(SIMCONNECT_RECV_ID_OPEN), 0) << "no OPEN record";
    }

    static void AddGroundVelocity(const StandInClient& client, DWORD defineId = 94) {
        ASSERT_EQ(
            SimConnect_AddToDataDefinition(client.Handle(), defineId, "Ground velocity", "knots",
                                           SIMCONNECT_DATATYPE_FLOAT64, 0, SIMCONNECT_UNUSED),
            S_OK);
    }

    // Connects, then asks for a definition-94 record every interval + 1 frames (every 10
    // frames, as Kadrel does, unless told).
    static void ConnectWithFrameReports(StandInClient& client, DWORD interval = 9) {
        Connect(client);
        AddGroundVelocity(client);
        ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_VISUAL_FRAME, interval), S_OK);
    }

    static HRESULT Request(const StandInClient& client, DWORD defineId, SIMCONNECT_PERIOD period,
                           DWORD interval, DWORD requestId = 0) {
        return SimConnect_RequestDataOnSimObject(client.Handle(), requestId, defineId,
                                                 SIMCONNECT_OBJECT_ID_USER, period, 0, 0, interval,
                                                 0);
    }

    standin::SimulatorProcess simulator;
};

DWORD Field(const Bytes& record, std::size_t offset) {
    DWORD value = 0;
    if (offset + sizeof value <= record.size()) std::memcpy(&value, &record[offset], sizeof value);
    return value;
}

// The header fields of a data record (zero where the record is shorter).
SIMCONNECT_RECV_SIMOBJECT_DATA DataHeader(const Bytes& record) {
    SIMCONNECT_RECV_SIMOBJECT_DATA header{};
    std::memcpy(&header, record.data(), std::min(record.size(), sizeof header));
    return header;
}

DWORD Kind(const Bytes& record) { return Field(record, offsetof(SIMCONNECT_RECV, dwID)); }

double Value(const Bytes& record, std::size_t index) {
    double value = 0;
    const std::size_t offset = 40 + sizeof value * index;
    if (offset + sizeof value <= record.size()) std::memcpy(&value, &record[offset], sizeof value);
    return value;
}

// The data records of one definition.
std::vector<Bytes> DataOf(const StandInClient& client, DWORD defineId) {
    std::vector<Bytes> found;
    for (const Bytes& record : client.Records())
        if (Kind(record) == SIMCONNECT_RECV_ID_SIMOBJECT_DATA &&
            DataHeader(record).dwDefineID == defineId)
            found.push_back(record);
    return found;
}

std::vector<standin::TruthData> TruthDataOf(const standin::Truth& truth, DWORD defineId) {
    std::vector<standin::TruthData> found;
    for (const auto& data : truth.data)
        if (data.defineId == defineId) found.push_back(data);
    return found;
}

// The times of the truth's frames from frame first to frame last.
std::vector<double> FrameTimes(const standin::Truth& truth, std::uint64_t first,
                               std::uint64_t last) {
    std::vector<double> times;
    for (const auto& frame : truth.frames)
        if (frame.frame >= first && frame.frame <= last) times.push_back(frame.ms);
    return times;
}

// How the frames' times depart from a schedule of frame lengths (one length per frame
// after the first), empty when they keep it. The frame thread waits for each deadline, so
// a frame is never early: the schedule starts from the frame least late. A frame later
// than the tolerance is forgiven where the next is on time again (the machine held the
// frame thread back once), a few times in a run.
std::string OffSchedule(const std::vector<double>& timesMs, const std::vector<double>& lengthsMs) {
    constexpr double toleranceMs = 3;
    if (timesMs.size() != lengthsMs.size() + 1) return "not one length per frame";
    std::vector<double> late(timesMs.size());
    double offset = 0;
    for (std::size_t i = 0; i < timesMs.size(); ++i) {
        late[i] = timesMs[i] - offset;
        if (i < lengthsMs.size()) offset += lengthsMs[i];
    }
    const double start = *std::min_element(late.begin(), late.end());
    std::string off;
    std::size_t forgiven = 0;
    for (std::size_t i = 0; i < late.size(); ++i) {
        late[i] -= start;
        if (late[i] <= toleranceMs) continue;
        if (i + 1 < late.size() && late[i + 1] - start <= toleranceMs && ++forgiven <= 3) continue;
        off += " frame " + std::to_string(i) + " " + std::to_string(late[i]) + " ms late;";
        if (off.size() > 300) break;
    }
    return off;
}

TEST_F(StandIn, WithoutSimulatorOpenFailsAndHandlesNotOpenFailEveryCall) {
    StandInClient client;
    EXPECT_TRUE(FAILED(client.Open()));
    EXPECT_EQ(client.Handle(), nullptr);

    const auto madeUp = reinterpret_cast<SimConnectHandle>(static_cast<INT_PTR>(12345));
    for (const SimConnectHandle handle : {madeUp, SimConnectHandle{}}) {
        SIMCONNECT_RECV* record = reinterpret_cast<SIMCONNECT_RECV*>(&client);
        DWORD size = 7;
        DWORD packet = 7;
        EXPECT_TRUE(FAILED(SimConnect_GetNextDispatch(handle, &record, &size)));
        EXPECT_EQ(record, nullptr);
        EXPECT_TRUE(FAILED(SimConnect_GetLastSentPacketID(handle, &packet)));
        EXPECT_TRUE(FAILED(SimConnect_SubscribeToSystemEvent(handle, 11, "Pause")));
        EXPECT_TRUE(FAILED(SimConnect_AddToDataDefinition(handle, 94, "Ground velocity", "knots",
                                                          SIMCONNECT_DATATYPE_FLOAT64, 0,
                                                          SIMCONNECT_UNUSED)));
        EXPECT_TRUE(FAILED(SimConnect_RequestDataOnSimObject(
            handle, 0, 94, 0, SIMCONNECT_PERIOD_VISUAL_FRAME, 0, 0, 10, 0)));
        EXPECT_TRUE(FAILED(SimConnect_FlightSave(handle, "vol", "description", 0)));
        EXPECT_TRUE(FAILED(SimConnect_Close(handle)));
    }
}

TEST_F(StandIn, EntryPointsTheProgramNeverCallsAnswerNotImplemented) {
    const std::vector<std::string> called = {
        "SimConnect_Open",
        "SimConnect_Close",
        "SimConnect_GetNextDispatch",
        "SimConnect_SubscribeToSystemEvent",
        "SimConnect_AddToDataDefinition",
        "SimConnect_RequestDataOnSimObject",
        "SimConnect_GetLastSentPacketID",
        "SimConnect_FlightSave",
    };
    int notCalled = 0;
    for (std::size_t i = 0; i < SimConnectEntryPointCount(); ++i) {
        const std::string name = SimConnectEntryPointName(i);
        SCOPED_TRACE(name);
        ASSERT_NE(SimConnectEntryPointAddress(i), nullptr);
        if (std::count(called.begin(), called.end(), name)) continue;
        using NoParameters = HRESULT(__stdcall*)();
        const auto call = reinterpret_cast<NoParameters>(
            reinterpret_cast<void (*)()>(SimConnectEntryPointAddress(i)));
        EXPECT_EQ(call(), E_NOTIMPL);
        ++notCalled;
    }
    EXPECT_EQ(notCalled, 57);
}

TEST_F(StandIn, OpenAnnouncesTheSimulatorAndEveryCallSentCountsOnePacket) {
    ASSERT_TRUE(StartSimulator());
    StandInClient client;
    ASSERT_EQ(client.Open(), S_OK);
    EXPECT_NE(client.Handle(), nullptr);
    EXPECT_EQ(client.LastPacketId(), 1u);
    ASSERT_EQ(client.WaitForRecord(SIMCONNECT_RECV_ID_OPEN), 0);
    EXPECT_EQ(client.Records()[0].size(), sizeof(SIMCONNECT_RECV_OPEN));
    const auto open = client.RecordsOf<SIMCONNECT_RECV_OPEN>(SIMCONNECT_RECV_ID_OPEN).at(0);
    EXPECT_EQ(open.dwSize, sizeof(SIMCONNECT_RECV_OPEN));
    EXPECT_STREQ(open.szApplicationName, "Simulateur factice");
    EXPECT_EQ(open.dwApplicationVersionMajor, 10u);
    EXPECT_EQ(open.dwApplicationBuildMajor, 61637u);
    EXPECT_EQ(open.dwSimConnectVersionMajor, 10u);
    EXPECT_EQ(open.dwSimConnectBuildMajor, 61259u);

    AddGroundVelocity(client);
    EXPECT_EQ(client.LastPacketId(), 2u);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 11, "Pause"), S_OK);
    EXPECT_EQ(client.LastPacketId(), 3u);
    EXPECT_EQ(SimConnect_FlightSave(client.Handle(), "Vol auto", "Enregistré", 0), S_OK);
    EXPECT_EQ(client.LastPacketId(), 4u);

    // The client leaves and comes back: a new handle, a new connection, packets from 1.
    const SimConnectHandle first = client.Handle();
    ASSERT_EQ(client.Close(), S_OK);
    EXPECT_TRUE(FAILED(SimConnect_Close(first)));
    SIMCONNECT_RECV* record = nullptr;
    DWORD size = 0;
    EXPECT_TRUE(FAILED(SimConnect_GetNextDispatch(first, &record, &size)));
    ASSERT_EQ(client.Open(), S_OK);
    EXPECT_NE(client.Handle(), first);
    EXPECT_EQ(client.LastPacketId(), 1u);
    EXPECT_EQ(client.WaitForRecord(SIMCONNECT_RECV_ID_OPEN, 1), 1);
    EXPECT_EQ(client.Messages(), 2);
    EXPECT_EQ(client.FailedFetches(), 0);

    // The truth file holds every call as the simulator received it.
    standin::Truth truth;
    ASSERT_TRUE(StandInClient::PumpUntil([&] {
        truth = simulator.ReadTruth();
        return truth.calls.size() >= 5;
    }));
    struct Expected {
        unsigned client;
        DWORD packet;
        const char* name;
        std::vector<std::string> arguments;
    };
    const Expected expected[] = {
        {1, 1, "Open", {"", "0"}},
        {1, 2, "AddToDataDefinition", {"94", "Ground velocity", "knots", "4", "0", "4294967295"}},
        {1, 3, "SubscribeToSystemEvent", {"11", "Pause"}},
        {1, 4, "FlightSave", {"Vol auto", "Enregistré", "0"}},
        {2, 1, "Open", {"", "0"}},
    };
    ASSERT_EQ(truth.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(truth.calls[i].client, expected[i].client);
        EXPECT_EQ(truth.calls[i].packetId, expected[i].packet);
        EXPECT_EQ(truth.calls[i].name, expected[i].name);
        EXPECT_EQ(truth.calls[i].arguments, expected[i].arguments);
    }
}

TEST_F(StandIn, FramesRequestSendsARecordEveryIntervalFramesAndOneMessagePerRecord) {
    ASSERT_TRUE(StartSimulator("fps 100\n"));
    StandInClient client;
    ConnectWithFrameReports(client);
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 20; }, 60000));
    // A new request with the same id replaces the first: interval 4, every 5th frame.
    ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_VISUAL_FRAME, 4), S_OK);
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 45; }, 60000));
    ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_NEVER, 0), S_OK);
    StandInClient::PumpFor(1000);
    const std::size_t received = client.Records().size();
    StandInClient::PumpFor(500);
    EXPECT_EQ(client.Records().size(), received) << "records after the cancel";

    // One message per record, each fetching exactly one; nothing left behind.
    EXPECT_EQ(client.Messages(), static_cast<int>(client.Records().size()));
    EXPECT_EQ(client.FailedFetches(), 0);
    SIMCONNECT_RECV* record = nullptr;
    DWORD size = 0;
    EXPECT_TRUE(FAILED(SimConnect_GetNextDispatch(client.Handle(), &record, &size)));

    for (const Bytes& data : DataOf(client, 94)) {
        EXPECT_EQ(data.size(), 48u);
        EXPECT_EQ(Field(data, offsetof(SIMCONNECT_RECV, dwSize)), 48u);
        EXPECT_EQ(DataHeader(data).dwRequestID, 0u);
        EXPECT_EQ(DataHeader(data).dwDefineCount, 1u);
        EXPECT_EQ(Value(data, 0), 118.5);
    }

    // The truth: every 10th frame, then every 5th, never both at once; 10 frames at 100
    // per second take 100 ms.
    const auto sent = TruthDataOf(simulator.ReadTruth(), 94);
    ASSERT_EQ(sent.size(), DataOf(client, 94).size());
    std::vector<std::uint64_t> gaps;
    for (std::size_t i = 1; i < sent.size(); ++i)
        gaps.push_back(sent[i].frame - sent[i - 1].frame);
    const auto firstFive = std::find(gaps.begin(), gaps.end(), 5u);
    ASSERT_NE(firstFive, gaps.end());
    EXPECT_GE(firstFive - gaps.begin(), 18);
    EXPECT_TRUE(std::all_of(gaps.begin(), firstFive - 1, [](auto gap) { return gap == 10; }));
    EXPECT_TRUE(std::all_of(firstFive, gaps.end(), [](auto gap) { return gap == 5; }));
    const double meanMs = (sent[18].ms - sent[0].ms) / 18;
    EXPECT_NEAR(meanMs, 100, 10);
}

TEST_F(StandIn, AnEveryFrameRequestSendsOneRecordAtEveryFrame) {
    ASSERT_TRUE(StartSimulator("fps 100\n"));
    StandInClient client;
    ConnectWithFrameReports(client, 0);
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 50; }, 60000));
    ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_NEVER, 0), S_OK);
    StandInClient::PumpFor(300);
    ASSERT_TRUE(simulator.Stop());

    const standin::Truth truth = simulator.ReadTruth();
    const auto sent = TruthDataOf(truth, 94);
    ASSERT_EQ(sent.size(), DataOf(client, 94).size());
    const auto first =
        std::find_if(truth.frames.begin(), truth.frames.end(),
                     [&](const auto& frame) { return frame.frame == sent[0].frame; });
    ASSERT_NE(first, truth.frames.end());
    ASSERT_LE(sent.size(), static_cast<std::size_t>(truth.frames.end() - first));
    for (std::size_t i = 0; i < sent.size(); ++i)
        ASSERT_EQ(sent[i].frame, first[i].frame) << "record " << i;
}

TEST_F(StandIn, PositionRecordsCarryTheEightValuesOnceASecondBesideTheFrameRecords) {
    ASSERT_TRUE(StartSimulator("fps 30\n"));
    StandInClient client;
    Connect(client);
    const struct {
        const char* name;
        const char* units;
        double value;
    } position[] = {
        {"Plane latitude", "degrees", 48.7233},
        {"Plane longitude", "degrees", 2.3794},
        {"Plane altitude", "feet", 3500},
        {"Plane alt above ground", "feet", 3220},
        {"Plane heading degrees true", "degrees", 270},
        {"Airspeed indicated", "knots", 110},
        {"Ground velocity", "knots", 118.5},
        {"Sim on ground", "bool", 0},
    };
    for (const auto& datum : position)
        SimConnect_AddToDataDefinition(client.Handle(), 99, datum.name, datum.units,
                                       SIMCONNECT_DATATYPE_FLOAT64, 0, SIMCONNECT_UNUSED);
    AddGroundVelocity(client);
    // A request is known by its id alone: the frames request under the position's id
    // replaces it, whatever its definition.
    ASSERT_EQ(Request(client, 99, SIMCONNECT_PERIOD_SECOND, 0), S_OK);
    ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_VISUAL_FRAME, 9), S_OK);
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 6; }, 60000));
    EXPECT_LE(DataOf(client, 99).size(), 1u) << "the replaced position request went on";
    // Under an id of its own, every other second (interval 1), beside the frame records.
    ASSERT_EQ(Request(client, 99, SIMCONNECT_PERIOD_SECOND, 1, /*requestId=*/1), S_OK);
    const std::size_t before = DataOf(client, 99).size();
    ASSERT_TRUE(
        StandInClient::PumpUntil([&] { return DataOf(client, 99).size() >= before + 3; }, 60000));

    EXPECT_GE(DataOf(client, 94).size(), 9u);
    for (const Bytes& data : DataOf(client, 99)) {
        ASSERT_EQ(data.size(), 40u + 8 * 8);
        EXPECT_EQ(DataHeader(data).dwDefineCount, 8u);
        for (std::size_t i = 0; i < std::size(position); ++i)
            EXPECT_EQ(Value(data, i), position[i].value) << position[i].name;
    }
    const auto sent = TruthDataOf(simulator.ReadTruth(), 99);
    ASSERT_GE(sent.size(), before + 3);
    EXPECT_NEAR((sent[before + 2].ms - sent[before].ms) / 2, 2000, 150);
}

TEST_F(StandIn, PauseAndSimEventsReachEachSubscriberUnderItsOwnId) {
    ASSERT_TRUE(
        StartSimulator("fps 50\nawait-client\npause on\nsim stop\npause off\nsim start\nview 2\n"));
    StandInClient bystander;  // subscribed to nothing
    Connect(bystander);
    StandInClient client;
    Connect(client);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 42, "Pause"), S_OK);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 7, "Sim"), S_OK);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 3, "paused"), S_OK);
    AddGroundVelocity(client);
    // The request ends the scenario's wait for a client.
    ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_VISUAL_FRAME, 10), S_OK);

    std::vector<std::pair<DWORD, DWORD>> events;
    ASSERT_TRUE(StandInClient::PumpUntil([&] {
        events.clear();
        for (const auto& event : client.RecordsOf<SIMCONNECT_RECV_EVENT>(SIMCONNECT_RECV_ID_EVENT))
            events.emplace_back(event.uEventID, event.dwData);
        return events.size() >= 5;
    }));
    StandInClient::PumpFor(300);
    const std::vector<std::pair<DWORD, DWORD>> expected = {
        {42, 1}, {3, 0}, {7, 0}, {42, 0}, {7, 1}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(bystander.RecordsOf<SIMCONNECT_RECV_EVENT>(SIMCONNECT_RECV_ID_EVENT).empty());
}

TEST_F(StandIn, UnknownEventNameGivesNameUnrecognizedWithThatCallsPacketId) {
    ASSERT_TRUE(StartSimulator());
    StandInClient client;
    Connect(client);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 11, "Pause"), S_OK);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 12, "PasUnEvenement"), S_OK);
    const DWORD packet = client.LastPacketId();
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(client.Handle(), 15, "Sim"), S_OK);

    ASSERT_GE(client.WaitForRecord(SIMCONNECT_RECV_ID_EXCEPTION), 0);
    StandInClient::PumpFor(300);
    const auto exceptions =
        client.RecordsOf<SIMCONNECT_RECV_EXCEPTION>(SIMCONNECT_RECV_ID_EXCEPTION);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].dwSize, sizeof(SIMCONNECT_RECV_EXCEPTION));
    EXPECT_EQ(exceptions[0].dwException, SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED);
    EXPECT_EQ(exceptions[0].dwSendID, packet);
    EXPECT_EQ(exceptions[0].dwIndex, 0u);
}

TEST_F(StandIn, RecordsOfAnyShapeArriveExactlyAsSent) {
    // Each command, and the bytes it must deliver (as hex digits, blanks between fields).
    struct Case {
        const char* command;
        const char* bytes;
    };
    const Case cases[] = {
        // A data record whose count (1000) runs far beyond its size (48).
        {"raw 30000000 04000000 08000000 00000000 00000000 2B020000 00000000 00000000 "
         "00000000 E8030000 0000000000A05D40",
         "30000000 04000000 08000000 00000000 00000000 2B020000 00000000 00000000 00000000 "
         "E8030000 0000000000A05D40"},
        {"raw 06000000 04000000", "06000000 04000000"},                    // shorter than a header
        {"raw 00000000 04000000 08000000", "00000000 04000000 08000000"},  // size 0
        {"raw 7F", "7F"},                                                  // one byte
        {"record 99", "0C000000 04000000 63000000"},                       // a kind beyond the list
        {"record SIMCONNECT_RECV_ID_CLOUD_STATE", "0C000000 04000000 0B000000"},
        {"exception 99 5 1", "18000000 04000000 01000000 63000000 05000000 01000000"},
        {"event 77 1",  // an event id nobody subscribed, outside any group
         "18000000 04000000 04000000 FFFFFFFF 4D000000 01000000"},
    };
    auto hexBytes = [](std::string hex) {
        std::erase(hex, ' ');
        Bytes bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        return bytes;
    };
    std::string scenario = "fps 50\nawait-client\n";
    for (const Case& entry : cases)
        scenario += std::string(entry.command) + "\n";
    ASSERT_TRUE(StartSimulator(scenario));
    StandInClient client;
    ConnectWithFrameReports(client, 1000);

    std::vector<Bytes> received;
    ASSERT_TRUE(StandInClient::PumpUntil([&] {
        received.clear();
        for (const Bytes& record : client.Records()) {
            const bool frameReport = Kind(record) == SIMCONNECT_RECV_ID_SIMOBJECT_DATA &&
                                     record.size() == 48 && DataHeader(record).dwDefineID == 94;
            if (Kind(record) != SIMCONNECT_RECV_ID_OPEN && !frameReport) received.push_back(record);
        }
        return received.size() >= std::size(cases);
    }));
    ASSERT_EQ(received.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(received[i], hexBytes(cases[i].bytes)) << cases[i].command;
    EXPECT_EQ(client.FailedFetches(), 0);
}

TEST_F(StandIn, AKilledSimulatorSendsNoQuitAndEveryFetchFindsTheBrokenPipe) {
    ASSERT_TRUE(StartSimulator("fps 60\n"));
    StandInClient client;
    Connect(client);
    const std::size_t records = client.Records().size();
    simulator.Kill();
    // The window is told once; its fetch finds no record but the broken pipe.
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return client.FailedFetches() > 0; }))
        << "the window was not told";
    StandInClient::PumpFor(300);
    EXPECT_EQ(client.Records().size(), records) << "a record after the simulator died";
    EXPECT_EQ(client.FailedFetches(), 1) << "one notification";
    EXPECT_EQ(client.LastFailure(), HRESULT(0xC000014B));
    // Until the connection is closed, every fetch says the same; calls fail.
    SIMCONNECT_RECV* record = nullptr;
    DWORD size = 0;
    EXPECT_EQ(SimConnect_GetNextDispatch(client.Handle(), &record, &size), HRESULT(0xC000014B));
    EXPECT_EQ(SimConnect_GetNextDispatch(client.Handle(), &record, &size), HRESULT(0xC000014B));
    EXPECT_TRUE(FAILED(SimConnect_SubscribeToSystemEvent(client.Handle(), 11, "Pause")));
    EXPECT_EQ(client.Close(), S_OK);
}

TEST_F(StandIn, CleanStopSendsQuitAndARestartedSimulatorTakesANewOpen) {
    ASSERT_TRUE(StartSimulator("fps 60\n"));
    StandInClient client;
    Connect(client);
    ASSERT_TRUE(simulator.Stop());
    EXPECT_EQ(simulator.ExitCode(), 0u);
    const int quit = client.WaitForRecord(SIMCONNECT_RECV_ID_QUIT);
    ASSERT_GE(quit, 0);
    StandInClient::PumpFor(300);
    EXPECT_EQ(client.Records().size(), static_cast<std::size_t>(quit) + 1) << "one QUIT, last";
    EXPECT_EQ(client.Close(), S_OK);
    EXPECT_TRUE(FAILED(client.Open()));

    ASSERT_TRUE(StartSimulator("fps 60\n"));
    ASSERT_EQ(client.Open(), S_OK);
    EXPECT_GE(client.WaitForRecord(SIMCONNECT_RECV_ID_OPEN, quit + 1), 0);
}

TEST_F(StandIn, ScenarioRatesShowInTheTruthAndItsQuitEndsTheSimulator) {
    ASSERT_TRUE(StartSimulator("await-client\nfps 125\nwait 2\nfps 40\nwait 2\nquit\n"));
    StandInClient client;
    ConnectWithFrameReports(client);
    ASSERT_GE(client.WaitForRecord(SIMCONNECT_RECV_ID_QUIT, 0, 60000), 0);
    EXPECT_EQ(SimConnect_Close(client.Handle()), S_OK);
    ASSERT_TRUE(simulator.WaitForEnd(60000));
    EXPECT_EQ(simulator.ExitCode(), 0u);

    // The rates counted from the request that ended the wait for a client, leaving out
    // 200 ms around each change.
    const standin::Truth truth = simulator.ReadTruth();
    ASSERT_EQ(truth.calls.back().name, "RequestDataOnSimObject");
    const double start = truth.calls.back().ms;
    auto meanPeriod = [&](double from, double to) {
        std::vector<double> times;
        for (const auto& frame : truth.frames)
            if (frame.ms >= start + from && frame.ms <= start + to) times.push_back(frame.ms);
        return times.size() < 2 ? 0 : (times.back() - times.front()) / (times.size() - 1);
    };
    EXPECT_NEAR(meanPeriod(200, 1800), 1000.0 / 125, 0.4);
    EXPECT_NEAR(meanPeriod(2200, 3800), 1000.0 / 40, 1.25);
}

TEST_F(StandIn, RepeatedHitchesMakeOneFrameInNThatLongAndTheOthersKeepTheRate) {
    struct Case {
        double fps;
        double hitchMs;
        unsigned every;
    };
    const Case cases[] = {{60, 100, 60}, {50, 45, 7}, {100, 25, 1}};
    for (const Case& entry : cases) {
        const std::string hitch = "hitch " + std::to_string(static_cast<int>(entry.hitchMs)) +
                                  " every " + std::to_string(entry.every);
        SCOPED_TRACE(hitch);
        ASSERT_TRUE(
            StartSimulator("fps " + std::to_string(entry.fps) + "\nawait-client\n" + hitch + "\n"));
        StandInClient client;
        ConnectWithFrameReports(client, 0);
        const std::size_t frames = std::max<std::size_t>(4 * entry.every, 100);
        ASSERT_TRUE(
            StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= frames; }, 60000));
        ASSERT_TRUE(simulator.Stop());
        const standin::Truth truth = simulator.ReadTruth();
        const auto sent = TruthDataOf(truth, 94);
        ASSERT_GE(sent.size(), frames);
        const std::vector<double> times =
            FrameTimes(truth, sent.front().frame, sent.front().frame + frames - 1);
        ASSERT_EQ(times.size(), frames);

        // The frame after the request's first record is the first of the N (lengths[0] is
        // that frame's), or that record's own frame is, when the request reached the frame
        // thread before it: the schedule of one or the other.
        auto schedule = [&](long earlier) {
            std::vector<double> lengths(frames - 1, 1000 / entry.fps);
            for (long i = static_cast<long>(entry.every) - 1 - earlier; i < long(frames) - 1;
                 i += entry.every)
                if (i >= 0) lengths[i] = entry.hitchMs;
            return OffSchedule(times, lengths);
        };
        const std::string off = schedule(0);
        EXPECT_TRUE(off.empty() || schedule(1).empty()) << off;
    }
}

TEST_F(StandIn, AHitchAfterAWaitLastsItsLengthFromTheFrameBeforeAndHitchOffEndsThem) {
    // At 50 frames a second (20 ms): the frame under way at 510 ms lasts 100 ms; from
    // 1.51 s, one frame of 60 ms in 10, the frame under way the first; none from 2.51 s.
    // The commands fall between frames, clear of the frames' times.
    ASSERT_TRUE(StartSimulator(
        "fps 50\nawait-client\nwait 0.51\nhitch 100\nwait 1\nhitch 60 every 10\nwait 1\n"
        "hitch off\n"));
    StandInClient client;
    ConnectWithFrameReports(client);  // Kadrel's every tenth frame
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 17; }, 60000));
    ASSERT_TRUE(simulator.Stop());
    const standin::Truth truth = simulator.ReadTruth();
    const auto sent = TruthDataOf(truth, 94);
    ASSERT_GE(sent.size(), 17u);

    // The lengths the script asks for, times from the first record's frame, when the wait
    // for a client ended; a frame's length is chosen as the frame before it ends.
    std::vector<double> lengths;
    std::size_t firstOfTen = 0;
    for (double start = 0; start < 3200; start += lengths.back()) {
        const std::size_t frame = lengths.size();
        double length = 20;
        if (start <= 510 && start + 20 > 510) length = 100;
        if (start <= 1510 && start + 20 > 1510) firstOfTen = frame;
        if (firstOfTen && frame > firstOfTen && (frame - firstOfTen + 1) % 10 == 0 && start < 2510)
            length = 60;
        lengths.push_back(length);
    }
    ASSERT_EQ(std::count(lengths.begin(), lengths.end(), 100.0), 1);
    ASSERT_EQ(std::count(lengths.begin(), lengths.end(), 60.0), 4);
    const std::vector<double> times =
        FrameTimes(truth, sent.front().frame, sent.front().frame + lengths.size());
    ASSERT_EQ(times.size(), lengths.size() + 1);
    EXPECT_EQ(OffSchedule(times, lengths), "");
}

TEST_F(StandIn, RatesBeyondAThousandAreServedAndTheTruthCanLeaveOutFrames) {
    // Kadrel's benchmarks ask for thousands of reports a second: ten times as many frames.
    ASSERT_TRUE(simulator.Start({.scenario = "fps 20000\nawait-client\nwait 3600\n",
                                 .truthFrames = false,
                                 .pipeName = TestPipeName()}));
    StandInClient client;
    ConnectWithFrameReports(client);
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 200; }, 60000));
    ASSERT_TRUE(simulator.Stop());

    const standin::Truth truth = simulator.ReadTruth();
    EXPECT_TRUE(truth.frames.empty()) << "frame lines without --truth-without-frames' effect";
    const auto sent = TruthDataOf(truth, 94);
    ASSERT_GE(sent.size(), 200u);
    for (std::size_t i = 1; i < sent.size(); ++i)
        ASSERT_EQ(sent[i].frame - sent[i - 1].frame, 10u) << "report " << i;
    // Faster than the thousand frames a second that were the limit, whatever the machine's
    // load (twenty times less than asked).
    const double framesPerMs = static_cast<double>(sent.back().frame - sent.front().frame) /
                               (sent.back().ms - sent.front().ms);
    EXPECT_GT(framesPerMs, 1.0);
}

TEST_F(StandIn, ItsCountersTellFromOutsideWhatTheLibraryReceivedAndHandedOut) {
    standin::LibraryCounters before{};
    standin::ReadLibraryCounters(GetCurrentProcessId(), before);  // none before a first use
    ASSERT_TRUE(StartSimulator("fps 200\n"));
    StandInClient client;
    ConnectWithFrameReports(client);
    ASSERT_TRUE(StandInClient::PumpUntil([&] { return DataOf(client, 94).size() >= 10; }, 60000));
    ASSERT_EQ(Request(client, 94, SIMCONNECT_PERIOD_NEVER, 0), S_OK);
    StandInClient::PumpFor(500);

    standin::LibraryCounters after{};
    ASSERT_TRUE(standin::ReadLibraryCounters(GetCurrentProcessId(), after));
    const auto records = static_cast<LONG64>(client.Records().size());
    EXPECT_EQ(after.received - before.received, records);
    EXPECT_EQ(after.fetched - before.fetched, records);
    EXPECT_EQ(after.dropped, before.dropped);
    standin::LibraryCounters none{};
    EXPECT_FALSE(standin::ReadLibraryCounters(simulator.Id(), none))
        << "the simulator loads no library";
}

TEST_F(StandIn, GuardedRecordsEndRightBeforeAnInaccessiblePage) {
    SetEnvironmentVariableA(standin::guardedRecordsVariable, "1");
    const std::vector<std::size_t> sizes = {1, 5, 48, 4096, 5000};
    std::string scenario = "fps 50\nawait-client\n";
    for (const std::size_t size : sizes) {
        std::string hex;
        for (std::size_t i = 0; i < size; ++i)
            hex += i == 0 ? "0C" : "A5";  // the first byte tells the records apart from Kadrel's
        scenario += "raw " + hex + "\n";
    }
    ASSERT_TRUE(StartSimulator(scenario));
    ScopedHandle ready(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    SimConnectHandle handle = nullptr;
    ASSERT_EQ(SimConnect_Open(&handle, "", nullptr, 0, ready.Get(), 0), S_OK);
    SetEnvironmentVariableA(standin::guardedRecordsVariable, nullptr);
    ASSERT_EQ(SimConnect_AddToDataDefinition(handle, 94, "Ground velocity", "knots",
                                             SIMCONNECT_DATATYPE_FLOAT64, 0, SIMCONNECT_UNUSED),
              S_OK);
    ASSERT_EQ(SimConnect_RequestDataOnSimObject(handle, 0, 94, SIMCONNECT_OBJECT_ID_USER,
                                                SIMCONNECT_PERIOD_VISUAL_FRAME, 0, 0, 1000, 0),
              S_OK);

    std::vector<std::size_t> seen;
    const DWORD start = GetTickCount();
    while (seen.size() < sizes.size() && GetTickCount() - start < 60000) {
        WaitForSingleObject(ready.Get(), 100);
        SIMCONNECT_RECV* record = nullptr;
        DWORD size = 0;
        while (SUCCEEDED(SimConnect_GetNextDispatch(handle, &record, &size))) {
            const auto* bytes = reinterpret_cast<const BYTE*>(record);
            MEMORY_BASIC_INFORMATION after{};
            ASSERT_NE(VirtualQuery(bytes + size, &after, sizeof after), 0u);
            EXPECT_EQ(after.Protect, static_cast<DWORD>(PAGE_NOACCESS)) << size << " bytes";
            if (bytes[0] != 0x0C) continue;  // the OPEN record
            EXPECT_EQ(std::count(bytes + 1, bytes + size, 0xA5), static_cast<long>(size - 1));
            seen.push_back(size);
        }
    }
    EXPECT_EQ(seen, sizes);
    EXPECT_EQ(SimConnect_Close(handle), S_OK);
}

TEST(StandInSimulator, FaultyScenarioEndsItWithCodeTwo) {
    const char* const faulty[] = {
        "fps 0",
        "hitch 0",
        "hitch 100 every 0",
        "hitch 100 each 5",
        "hitch on",
        "fps 100001",
        "ramp 10 20",
        "bogus",
        "raw 0G",
        "raw 123",
        "pause maybe",
        "event NoSuchEvent 1",
        "exception 1 2 3 4",
        "wait -1",
        "jitter 1.5",
        "record -3",
        "view 4294967296",
    };
    for (const char* line : faulty) {
        SCOPED_TRACE(line);
        standin::SimulatorProcess simulator;
        EXPECT_FALSE(simulator.Start({.scenario = std::string("fps 60\n") + line + "\n",
                                      .truth = false,
                                      .pipeName = TestPipeName()}));
        ASSERT_TRUE(simulator.WaitForEnd(60000));
        EXPECT_EQ(simulator.ExitCode(), 2u);
    }
}

TEST(StandInSimulator, ASecondSimulatorOnTheSamePipeEndsWithCodeFour) {
    standin::SimulatorProcess first;
    ASSERT_TRUE(first.Start({.scenario = {}, .truth = false, .pipeName = TestPipeName()}));
    standin::SimulatorProcess second;
    second.Start({.scenario = {}, .truth = false, .pipeName = TestPipeName()});  // the first's pipe
    ASSERT_TRUE(second.WaitForEnd(60000));
    EXPECT_EQ(second.ExitCode(), 4u);
    EXPECT_TRUE(first.Stop());
}

TEST(StandInSimulator, ItsWindowShowsUnlessHidden) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        standin::SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start(
            {.scenario = {}, .truth = false, .pipeName = TestPipeName(), .hidden = hidden}));
        const HWND window = simulator.Window();
        ASSERT_NE(window, nullptr);
        char caption[64] = {};
        GetWindowTextA(window, caption, sizeof caption);
        EXPECT_STREQ(caption, "Simulateur factice");
        EXPECT_EQ(IsWindowVisible(window) != FALSE, !hidden);
        EXPECT_TRUE(simulator.Stop());
        EXPECT_EQ(simulator.ExitCode(), 0u);
    }
}

}  // namespace
