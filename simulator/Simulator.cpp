// Simulator.cpp: the stand-in simulator's answers to its clients' calls, and the data
// records and events it sends them.
#include "Simulator.h"

#include "StandInProtocol.h"
#include "TimeOfDay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace standin {
namespace {

// A received text as one field of a truth line: no tab or line break may split the line.
std::string Field(std::string text) {
    // The cast matters where char is signed: without it an accented byte such as 0xE9 would count
    // as negative, so below 0x20, and be blanked too. Each control character becomes one space, so
    // the text keeps its length.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

std::string Number(unsigned long value) { return std::to_string(value); }

// A request's interval counts the periods skipped between two records: 0 sends one every
// period (every frame, every second), 1 every other period.
std::uint64_t PeriodsPerRecord(DWORD interval) { return std::uint64_t(interval) + 1; }

// The call of type T in message, when the message has exactly its size.
template <typename T>
bool Decode(const std::vector<BYTE>& message, T& call) {
    // Both a shorter and a longer message are refused before anything is copied, so call is left
    // untouched on false and the copy can't read past the message.
    if (message.size() != sizeof call) return false;
    std::memcpy(&call, message.data(), sizeof call);
    return true;
}

}  // namespace

// Numbers come from a counter, not from the list's size, so a client that leaves doesn't free its
// number for the next one in the truth file.
unsigned Simulator::AddClient(std::shared_ptr<PipeChannel> channel) {
    std::lock_guard lock(mutex_);
    auto client = std::make_unique<Client>();
    client->number = ++lastClient_;
    client->channel = std::move(channel);
    clients_.push_back(std::move(client));
    truth_.Client(TimeOfDayMs(), lastClient_, true);
    return lastClient_;
}

// Erasing the client drops its definitions, requests and subscriptions with it, along with this
// list's share of the channel.
void Simulator::RemoveClient(unsigned number) {
    std::lock_guard lock(mutex_);
    std::erase_if(clients_, [number](const auto& client) { return client->number == number; });
    truth_.Client(TimeOfDayMs(), number, false);
}

// The caller must hold mutex_ for as long as it uses the pointer, since RemoveClient destroys the
// client under that same lock. Null when the number is not in the list.
Simulator::Client* Simulator::Find(unsigned number) {
    for (auto& client : clients_)
        if (client->number == number) return client.get();
    return nullptr;
}

// Called with mutex_ held. Once quitSent is set nothing more is written, which makes QUIT the last
// record a client gets.
void Simulator::Send(Client& client, const Record& record) {
    if (!client.quitSent) client.channel->Write(record.data(), static_cast<DWORD>(record.size()));
}

// The lock is held until the chosen handler returns. The handlers and Send therefore must not lock
// mutex_ themselves: a std::mutex can't be taken twice by one thread.
void Simulator::HandleCall(unsigned number, const std::vector<BYTE>& message) {
    std::lock_guard lock(mutex_);
    Client* client = Find(number);
    if (!client) return;
    CallHeader header{};
    // Kind and packet id can only be read from a whole header; short of that, the exception goes
    // out with packet id 0.
    if (message.size() < sizeof header) {
        Send(*client, ExceptionRecord(SIMCONNECT_EXCEPTION_SIZE_MISMATCH, 0, 0));
        return;
    }
    std::memcpy(&header, message.data(), sizeof header);
    switch (header.kind) {
        case CallKind::Open:
            return Open(*client, header.packetId, message);
        case CallKind::SubscribeToSystemEvent:
            return Subscribe(*client, header.packetId, message);
        case CallKind::AddToDataDefinition:
            return AddToDataDefinition(*client, header.packetId, message);
        case CallKind::RequestDataOnSimObject:
            return RequestData(*client, header.packetId, message);
        case CallKind::FlightSave:
            return FlightSave(*client, header.packetId, message);
    }
    // Every known kind returns from the switch, so only a kind outside CallKind gets here.
    Send(*client, ExceptionRecord(SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID, header.packetId, 0));
}

void Simulator::Open(Client& client, DWORD packetId, const std::vector<BYTE>& message) {
    OpenCall call;
    if (!Decode(message, call))
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_SIZE_MISMATCH, packetId, 0));
    truth_.Call(TimeOfDayMs(), client.number, packetId,
                "Open\t" + Field(FieldText(call.clientName)) + "\t" + Number(call.configIndex));
    // Flag and reply are handled under one lock, so a SendToAll from another thread can't slip its
    // record in before the OPEN record.
    client.opened = true;
    Send(client, OpenRecord());
}

void Simulator::Subscribe(Client& client, DWORD packetId, const std::vector<BYTE>& message) {
    SubscribeCall call;
    if (!Decode(message, call))
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_SIZE_MISMATCH, packetId, 0));
    const std::string name = FieldText(call.eventName);
    // Written before the name is looked up, so a refused subscription is in the truth file as
    // well.
    truth_.Call(TimeOfDayMs(), client.number, packetId,
                "SubscribeToSystemEvent\t" + Number(call.eventId) + "\t" + Field(name));
    const SystemEvent event = SystemEventByName(name);
    if (event == SystemEvent::Unknown)
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED, packetId, 0));
    // The same client id subscribed again now means the new event.
    std::erase_if(client.subscriptions,
                  [&](const Subscription& old) { return old.eventId == call.eventId; });
    // Subscribing id 7 to Pause and then to Sim leaves only Sim under 7. Two ids on the same event
    // both stay, and each gets its own record.
    client.subscriptions.push_back({call.eventId, event});
}

void Simulator::AddToDataDefinition(Client& client, DWORD packetId,
                                    const std::vector<BYTE>& message) {
    AddToDataDefinitionCall call;
    if (!Decode(message, call))
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_SIZE_MISMATCH, packetId, 0));
    const std::string datum = FieldText(call.datumName);
    char epsilon[32];
    std::snprintf(epsilon, sizeof epsilon, "%g", static_cast<double>(call.epsilon));
    truth_.Call(TimeOfDayMs(), client.number, packetId,
                "AddToDataDefinition\t" + Number(call.defineId) + "\t" + Field(datum) + "\t" +
                    Field(FieldText(call.unitsName)) + "\t" + Number(call.datumType) + "\t" +
                    epsilon + "\t" + Number(call.datumId));
    // The first datum of an id creates its definition; later calls append, repeats included. This
    // order is the order of the values in each data record.
    client.definitions[call.defineId].push_back(datum);
}

void Simulator::RequestData(Client& client, DWORD packetId, const std::vector<BYTE>& message) {
    RequestDataCall call;
    if (!Decode(message, call))
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_SIZE_MISMATCH, packetId, 0));
    truth_.Call(TimeOfDayMs(), client.number, packetId,
                "RequestDataOnSimObject\t" + Number(call.requestId) + "\t" + Number(call.defineId) +
                    "\t" + Number(call.objectId) + "\t" + Number(call.period) + "\t" +
                    Number(call.flags) + "\t" + Number(call.origin) + "\t" + Number(call.interval) +
                    "\t" + Number(call.limit));
    // Checked before the old request is erased, so a call with a faulty period leaves a running
    // request as it was.
    if (call.period > SIMCONNECT_PERIOD_SECOND)
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_INVALID_ENUM, packetId, 5));
    // A request is known by its request id alone: a new one with the same id replaces it,
    // whatever its definition (so does a cancel).
    std::erase_if(client.requests,
                  [&](const DataRequest& old) { return old.requestId == call.requestId; });
    // A cancel ends here, before the definition is looked at, and gets no reply even when no
    // request had that id.
    if (call.period == SIMCONNECT_PERIOD_NEVER) return;
    if (!client.definitions.contains(call.defineId))
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID, packetId, 2));
    DataRequest request{call.requestId, call.defineId, call.objectId, call.period,
                        call.flags,     call.interval, call.limit};
    // ONCE then runs as a per-frame request: framesToGo starts at 1, so the record leaves at the
    // next frame, and the limit of 1 has it removed in that same frame.
    if (call.period == SIMCONNECT_PERIOD_ONCE) request.limit = 1;
    client.requests.push_back(request);
}

void Simulator::FlightSave(Client& client, DWORD packetId, const std::vector<BYTE>& message) {
    FlightSaveCall call;
    if (!Decode(message, call))
        return Send(client, ExceptionRecord(SIMCONNECT_EXCEPTION_SIZE_MISMATCH, packetId, 0));
    // The call is only noted in the truth file: no flight is saved and a well-formed call gets no
    // reply.
    truth_.Call(TimeOfDayMs(), client.number, packetId,
                "FlightSave\t" + Field(FieldText(call.fileName)) + "\t" +
                    Field(FieldText(call.description)) + "\t" + Number(call.flags));
}

// The values are looked up anew for each record, so a datum added to the definition after the
// request appears from the next record on. RequestData has made sure the definition exists, and
// definitions are not erased while the client lives.
void Simulator::SendData(Client& client, DataRequest& request) {
    std::vector<double> values;
    for (const std::string& datum : client.definitions[request.defineId])
        values.push_back(SimulationVariable(datum));
    truth_.Data(frame_, TimeOfDayMs(), client.number, request.requestId, request.defineId);
    Send(client,
         DataRecord(request.requestId, request.objectId, request.defineId, request.flags, values));
    ++request.sent;
}

void Simulator::ProduceFrame(double now) {
    std::lock_guard lock(mutex_);
    ++frame_;
    if (truth_.FrameLines()) truth_.Frame(frame_, TimeOfDayMs());
    for (auto& client : clients_) {
        // Skipped here and not just in Send, or the truth file would list data records that were
        // never written.
        if (client->quitSent) continue;
        for (DataRequest& request : client->requests) {
            if (request.period == SIMCONNECT_PERIOD_SECOND) {
                if (!request.started || now >= request.nextSend) {
                    SendData(*client, request);
                    // Every interval + 1 seconds on the clock; after a stall, that long
                    // from now.
                    const double seconds = PeriodsPerRecord(request.interval);
                    // Counting from the due time keeps small delays from adding up: with interval
                    // 0, a record due at 10.0 and sent at 10.02 is followed by one due at 11.0,
                    // not 11.02.
                    request.nextSend = request.started ? request.nextSend + seconds : now + seconds;
                    // If that frame came only at 13.5, 11.0 would be past already; the next is set
                    // to 14.5, so missed seconds are not sent in a burst.
                    if (request.nextSend <= now) request.nextSend = now + seconds;
                    request.started = true;
                }
            } else if (--request.framesToGo == 0) {
                SendData(*client, request);
                // With interval 2 the records leave at the request's 1st, 4th and 7th frames. The
                // count is at least 1, so the decrement above can't wrap below zero.
                request.framesToGo = PeriodsPerRecord(request.interval);
            }
        }
        // Done after the loop, since erasing inside it would invalidate its iterators. A limit of
        // 0 means no end.
        std::erase_if(client->requests, [](const DataRequest& request) {
            return request.limit != 0 && request.sent >= request.limit;
        });
    }
}

// A ONCE request counts too until its frame has been produced; per-second requests do not.
bool Simulator::HasFrameRequest() {
    std::lock_guard lock(mutex_);
    for (const auto& client : clients_)
        for (const DataRequest& request : client->requests)
            if (request.period != SIMCONNECT_PERIOD_SECOND && !client->quitSent) return true;
    return false;
}

// The caller holds mutex_, which lets one state change send two events with nothing between them.
// Unlike SendToAll, this doesn't ask whether the client has opened.
void Simulator::SystemEventLocked(SystemEvent event, DWORD data) {
    for (auto& client : clients_)
        for (const Subscription& subscription : client->subscriptions)
            if (subscription.event == event) Send(*client, EventRecord(subscription.eventId, data));
}

void Simulator::SendSystemEvent(SystemEvent event, DWORD data) {
    std::lock_guard lock(mutex_);
    SystemEventLocked(event, data);
}

// Pause tells its subscribers the new state as 1 or 0, while Paused and Unpaused each tell of one
// direction only. Setting the state it already has sends the events again.
void Simulator::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    SystemEventLocked(SystemEvent::Pause, paused ? 1 : 0);
    SystemEventLocked(paused ? SystemEvent::Paused : SystemEvent::Unpaused, 0);
}

// Works as SetPaused does: stopping sends Sim with 0, then SimStop.
void Simulator::SetSimRunning(bool running) {
    std::lock_guard lock(mutex_);
    simRunning_ = running;
    SystemEventLocked(SystemEvent::Sim, running ? 1 : 0);
    SystemEventLocked(running ? SystemEvent::SimStart : SystemEvent::SimStop, 0);
}

// The id goes out as given, without regard to the clients' subscriptions.
void Simulator::SendEventToAll(DWORD eventId, DWORD data) { SendToAll(EventRecord(eventId, data)); }

void Simulator::SendToAll(const Record& record) {
    std::lock_guard lock(mutex_);
    for (auto& client : clients_)
        if (client->opened) Send(*client, record);
}

void Simulator::QuitAll() {
    std::lock_guard lock(mutex_);
    const Record quit = QuitRecord();
    for (auto& client : clients_) {
        Send(*client, quit);
        // Set only after the send, as Send would otherwise hold back the QUIT itself. A second
        // QuitAll then writes nothing, and the clients stay listed until RemoveClient.
        client->quitSent = true;
    }
}

Simulator::Status Simulator::GetStatus() {
    std::lock_guard lock(mutex_);
    // Read under one lock, so the four values belong to the same moment. They fill Status by
    // position and must follow the order of its fields.
    return {clients_.size(), paused_, simRunning_, frame_};
}

}  // namespace standin
