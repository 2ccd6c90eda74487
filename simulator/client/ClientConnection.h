// ClientConnection.h: one connection of the stand-in SimConnect library to the stand-in
// simulator, behind one handle given out by SimConnect_Open.
//
// A reader thread receives the simulator's records and queues them; for each record queued
// it posts the caller's user message to the caller's window (and sets the caller's event,
// if one was given). SimConnect_GetNextDispatch then takes one record off the queue. When
// the pipe breaks without a QUIT record (simulator killed), the reader queues a QUIT record
// of its own, so the caller still learns that the connection ended.
//
// Every record received and fetched is counted in the process's shared counters
// (SharedCounters.h); with KADREL_STANDIN_GUARDED=1 in the environment when the connection
// opens, records are handed out against an inaccessible page (GuardedRecord.h).
#pragma once

#include "GuardedRecord.h"
#include "PipeChannel.h"
#include "StandInProtocol.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class ClientConnection {
public:
    struct Target {
        HWND window = nullptr;
        DWORD userMessage = 0;
        HANDLE event = nullptr;
    };

    // Connects to the simulator's pipe, starts the reader and sends the Open call. Null
    // when no simulator listens there (or the call could not be sent).
    static std::shared_ptr<ClientConnection> Open(const std::string& pipePath,
                                                  const char* clientName, Target target,
                                                  DWORD configIndex);

    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;
    ~ClientConnection();

    // Sends a call, numbering it with the next packet id. False when the pipe is gone.
    template <typename Call>
    bool Send(Call& call) {
        return SendBytes(call.header, &call, sizeof call);
    }

    DWORD LastSentPacketId();

    // Hands out the oldest queued record: the pointer stays valid until the next call of
    // this operation or Close. When no record waits: E_FAIL, or once the simulator has gone
    // away (its pipe broken), the broken pipe's status, as the simulator's own library does.
    HRESULT NextRecord(SIMCONNECT_RECV** record, DWORD* size);

    // What fetching answers once the pipe is broken (STATUS_PIPE_BROKEN).
    static constexpr HRESULT pipeBroken = HRESULT(0xC000014B);

    // Ends the connection: stops the reader, closes the pipe, drops the queue.
    void Close();

    // Queued records beyond this are dropped (a caller that never fetches).
    static constexpr std::size_t maxQueuedRecords = 100000;

private:
    ClientConnection(HANDLE pipe, Target target);

    struct Received {
        std::vector<BYTE> bytes;  // zero-padded: see Queue
        DWORD size = 0;           // bytes actually received
    };

    bool StartReader();
    static DWORD WINAPI ReaderMain(void* self);
    void ReadRecords();
    void Queue(const std::vector<BYTE>& record);
    void Announce();
    bool SendBytes(CallHeader& header, const void* call, DWORD size);

    PipeChannel channel_;
    Target target_;
    ScopedHandle stop_;
    ScopedHandle reader_;

    std::mutex sendMutex_;
    DWORD lastPacketId_ = 0;

    std::mutex queueMutex_;
    std::deque<Received> queue_;
    Received current_;
    bool guarded_ = false;
    GuardedRecord guardedCurrent_;
    DWORD owedPosts_ = 0;  // notifications owed to the window (a record each, one for a broken
                           // pipe), posted as its queue takes them
    bool pipeBroken_ = false;
};

}  // namespace standin
