// PipeServer.cpp: accepting clients on the pipe and serving each on its own thread.
#include "PipeServer.h"

namespace standin {
namespace {

constexpr DWORD pipeBufferSize = 64 * 1024;

// Not in older SDK headers: refuses clients on other machines (Vista and later).
constexpr DWORD rejectRemoteClients = 0x00000008;

}  // namespace

PipeServer::PipeServer(Simulator& simulator)
    : simulator_(simulator),
      stopListening_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

PipeServer::~PipeServer() { Stop(0); }

HANDLE PipeServer::NewInstance(bool first) {
    // The first instance claims the name: a second simulator on the same name fails here
    // instead of sharing clients with the first.
    const DWORD openMode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    HANDLE pipe =
        CreateNamedPipeA(path_.c_str(), openMode,
                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | rejectRemoteClients,
                         PIPE_UNLIMITED_INSTANCES, pipeBufferSize, pipeBufferSize, 0, nullptr);
    return pipe == INVALID_HANDLE_VALUE ? nullptr : pipe;
}

bool PipeServer::Start(const std::string& pipePath, std::string& error) {
    path_ = pipePath;
    // A named mutex claims the name as well: Wine ignores FILE_FLAG_FIRST_PIPE_INSTANCE.
    const std::string name = pipePath.substr(pipePath.find_last_of('\\') + 1);
    *claim_.Receive() = CreateMutexA(nullptr, FALSE, ("Local\\KadrelStandIn_" + name).c_str());
    const bool claimed = claim_.Get() && GetLastError() != ERROR_ALREADY_EXISTS;
    HANDLE first = claimed ? NewInstance(true) : nullptr;
    if (!first) {
        error = "Impossible de créer le canal " + pipePath +
                " (un autre simulateur factice l'utilise-t-il ?)";
        return false;
    }
    listener_ = std::thread([this, first] { Listen(first); });
    return true;
}

void PipeServer::Listen(HANDLE pipe) {
    ScopedHandle connected(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    while (pipe) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = connected.Get();
        ResetEvent(overlapped.hEvent);
        bool accepted =
            ConnectNamedPipe(pipe, &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED;
        if (!accepted && GetLastError() == ERROR_IO_PENDING) {
            const HANDLE waits[] = {stopListening_.Get(), overlapped.hEvent};
            if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
                CancelIo(pipe);
                DWORD ignored = 0;
                GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
                CloseHandle(pipe);
                return;
            }
            DWORD ignored = 0;
            accepted = GetOverlappedResult(pipe, &overlapped, &ignored, FALSE) != 0;
        }
        if (accepted) {
            auto channel = std::make_shared<PipeChannel>(pipe);
            const unsigned client = simulator_.AddClient(channel);
            ForgetEndedSessions();
            std::lock_guard lock(sessionsMutex_);
            Session& session = sessions_.emplace_back();
            session.thread =
                std::thread([this, client, channel, &session] { Serve(client, channel, session); });
        } else {
            CloseHandle(pipe);  // a client that gave up while connecting
        }
        pipe = NewInstance(false);
    }
}

void PipeServer::Serve(unsigned client, std::shared_ptr<PipeChannel> channel, Session& session) {
    std::vector<BYTE> message;
    while (channel->Read(message, stop_.Get()) == PipeChannel::ReadResult::Message)
        simulator_.HandleCall(client, message);
    simulator_.RemoveClient(client);
    channel->Close();
    session.ended = true;
}

void PipeServer::ForgetEndedSessions() {
    std::lock_guard lock(sessionsMutex_);
    for (auto session = sessions_.begin(); session != sessions_.end();) {
        if (session->ended) {
            session->thread.join();
            session = sessions_.erase(session);
        } else {
            ++session;
        }
    }
}

void PipeServer::StopAccepting() {
    SetEvent(stopListening_.Get());
    if (listener_.joinable()) listener_.join();
}

void PipeServer::Stop(DWORD lingerMs) {
    StopAccepting();
    // Let the clients leave first, while their threads still read.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < lingerMs) {
        bool allEnded = true;
        {
            std::lock_guard lock(sessionsMutex_);
            for (const Session& session : sessions_)
                allEnded = allEnded && session.ended;
        }
        if (allEnded) break;
        Sleep(20);
    }
    SetEvent(stop_.Get());
    std::lock_guard lock(sessionsMutex_);
    for (Session& session : sessions_)
        if (session.thread.joinable()) session.thread.join();
    sessions_.clear();
}

}  // namespace standin
