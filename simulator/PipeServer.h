// PipeServer.h: the stand-in simulator's end of the named pipe. A listening thread accepts
// clients one after another, for as long as the simulator runs; each client gets a thread
// that hands its calls to the simulator until it leaves. Clients are independent: one may
// come, go and come back while others stay.
#pragma once

#include "PipeChannel.h"
#include "Simulator.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace standin {

class PipeServer {
public:
    explicit PipeServer(Simulator& simulator);
    ~PipeServer();
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    // Creates the pipe and starts listening. False, with a French message, when the pipe
    // cannot be made (most often: another stand-in simulator already serves that name).
    bool Start(const std::string& pipePath, std::string& error);

    // Takes no new client from now on: a client that tries finds no simulator.
    void StopAccepting();

    // Stops accepting; gives the clients up to lingerMs to leave by themselves (they close
    // their end when they read the QUIT record), then cuts the remaining ones.
    void Stop(DWORD lingerMs);

private:
    struct Session {
        std::thread thread;
        std::atomic<bool> ended{false};
    };

    HANDLE NewInstance(bool first);
    void Listen(HANDLE pipe);
    void Serve(unsigned client, std::shared_ptr<PipeChannel> channel, Session& session);
    void ForgetEndedSessions();

    Simulator& simulator_;
    std::string path_;
    ScopedHandle claim_;  // the name's mutex, held while serving
    ScopedHandle stopListening_;
    ScopedHandle stop_;  // the clients' threads
    std::thread listener_;
    std::mutex sessionsMutex_;
    std::list<Session> sessions_;
};

}  // namespace standin
