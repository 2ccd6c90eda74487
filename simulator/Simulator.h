// Simulator.h: the stand-in simulator's world: its connected clients with their data
// definitions, data requests and event subscriptions, and the pause and simulation states.
// The pipe server hands it every call a client sends; the frame loop calls ProduceFrame
// for every visual frame; the demo window and the scenario change its states.
//
// Everything is guarded by one mutex: calls arrive on the clients' threads, frames on the
// frame thread and the window's changes on the user-interface thread.
#pragma once

#include "PipeChannel.h"
#include "Records.h"
#include "SystemEvents.h"
#include "TruthWriter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class Simulator {
public:
    explicit Simulator(TruthWriter& truth) : truth_(truth) {}

    // --- Connections, from the pipe server.
    // A new client; gives its number (from 1).
    unsigned AddClient(std::shared_ptr<PipeChannel> channel);
    // One message received from a client.
    void HandleCall(unsigned client, const std::vector<BYTE>& message);
    void RemoveClient(unsigned client);

    // --- The frame loop.
    // One visual frame: sends every data record due at this frame. now: seconds on the
    // frame clock.
    void ProduceFrame(double now);
    // Whether some client has a per-frame data request running.
    bool HasFrameRequest();

    // --- States and records, from the scenario and the demo window.
    void SetPaused(bool paused);
    void SetSimRunning(bool running);
    // The system event to its subscribers, each under its own id.
    void SendSystemEvent(SystemEvent event, DWORD data);
    // These records to every client that opened its connection.
    void SendEventToAll(DWORD eventId, DWORD data);
    void SendToAll(const Record& record);
    // A QUIT record to every client that has not had one yet.
    void QuitAll();

    struct Status {
        std::size_t clients = 0;  // connected, opened or not
        bool paused = false;
        bool simRunning = true;
        std::uint64_t frames = 0;
    };
    Status GetStatus();

private:
    struct DataRequest {
        DWORD requestId;
        DWORD defineId;
        DWORD objectId;
        DWORD period;
        DWORD flags;
        DWORD interval;
        DWORD limit;
        std::uint64_t framesToGo = 1;  // per-frame requests: frames until the next record
        double nextSend = 0;           // per-second requests: frame-clock time of the next record
        bool started = false;          // per-second requests: nextSend is set
        DWORD sent = 0;
    };
    struct Subscription {
        DWORD eventId;
        SystemEvent event;
    };
    struct Client {
        unsigned number = 0;
        std::shared_ptr<PipeChannel> channel;
        bool opened = false;
        bool quitSent = false;
        std::map<DWORD, std::vector<std::string>> definitions;  // datum names, in order
        std::vector<DataRequest> requests;
        std::vector<Subscription> subscriptions;
    };

    Client* Find(unsigned number);
    void Send(Client& client, const Record& record);
    void Open(Client& client, DWORD packetId, const std::vector<BYTE>& message);
    void Subscribe(Client& client, DWORD packetId, const std::vector<BYTE>& message);
    void AddToDataDefinition(Client& client, DWORD packetId, const std::vector<BYTE>& message);
    void RequestData(Client& client, DWORD packetId, const std::vector<BYTE>& message);
    void FlightSave(Client& client, DWORD packetId, const std::vector<BYTE>& message);
    void SendData(Client& client, DataRequest& request);
    void SystemEventLocked(SystemEvent event, DWORD data);

    TruthWriter& truth_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Client>> clients_;
    unsigned lastClient_ = 0;
    std::uint64_t frame_ = 0;
    bool paused_ = false;
    bool simRunning_ = true;
};

}  // namespace standin
