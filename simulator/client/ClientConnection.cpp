// ClientConnection.cpp: the connection behind one handle of the stand-in SimConnect library.
#include "ClientConnection.h"

#include "SharedCounters.h"

#include <algorithm>
#include <cstring>

namespace standin {
namespace {

// How long Open waits for a free pipe instance while the simulator is busy accepting
// another client. Open runs on the caller's user-interface thread: keep it short.
constexpr DWORD busyPipeWaitMs = 500;

// Received records are kept in blocks at least this large, zero beyond the received bytes,
// so that a caller reading a short or lying record as its declared kind stays inside the
// block. The size handed out is still what was received.
constexpr std::size_t minimumBlock = sizeof(SIMCONNECT_RECV_OPEN);

HANDLE ConnectToPipe(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Identification only: the simulator may learn who connects, never act as us.
        HANDLE pipe = CreateFileA(
            path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) return pipe;
        if (GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeA(path.c_str(), busyPipeWaitMs))
            break;
    }
    return nullptr;
}

bool GuardedRecordsAsked() {
    char value[8] = {};
    const DWORD length = GetEnvironmentVariableA(guardedRecordsVariable, value, sizeof value);
    return length > 0 && length < sizeof value && std::strcmp(value, "1") == 0;
}

}  // namespace

ClientConnection::ClientConnection(HANDLE pipe, Target target)
    : channel_(pipe),
      target_(target),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      guarded_(GuardedRecordsAsked()) {}

ClientConnection::~ClientConnection() { Close(); }

std::shared_ptr<ClientConnection> ClientConnection::Open(const std::string& pipePath,
                                                         const char* clientName, Target target,
                                                         DWORD configIndex) {
    if (pipePath.empty()) return nullptr;
    HANDLE pipe = ConnectToPipe(pipePath);
    if (!pipe) return nullptr;
    std::shared_ptr<ClientConnection> connection(new ClientConnection(pipe, target));
    if (!connection->stop_.Get() || !connection->StartReader()) return nullptr;
    OpenCall call{};
    call.header.kind = CallKind::Open;
    CopyField(call.clientName, clientName);
    call.configIndex = configIndex;
    if (!connection->Send(call)) return nullptr;
    return connection;
}

bool ClientConnection::StartReader() {
    // The reader holds its own reference to this library, so that a caller unloading the
    // library without closing first does not pull the code from under the thread.
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&ClientConnection::ReaderMain), &self))
        return false;
    HANDLE thread = CreateThread(nullptr, 0, ReaderMain, this, 0, nullptr);
    if (!thread) {
        FreeLibrary(self);
        return false;
    }
    *reader_.Receive() = thread;
    return true;
}

DWORD WINAPI ClientConnection::ReaderMain(void* self) {
    static_cast<ClientConnection*>(self)->ReadRecords();
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&ClientConnection::ReaderMain), &module);
    FreeLibraryAndExitThread(module, 0);
}

void ClientConnection::ReadRecords() {
    std::vector<BYTE> record;
    bool quitSeen = false;
    while (true) {
        const PipeChannel::ReadResult result = channel_.Read(record, stop_.Get());
        if (result == PipeChannel::ReadResult::Stopped) return;  // closed by the caller
        if (result == PipeChannel::ReadResult::Closed) break;
        if (record.size() >= sizeof(SIMCONNECT_RECV)) {
            SIMCONNECT_RECV header;
            std::memcpy(&header, record.data(), sizeof header);
            if (header.dwID == SIMCONNECT_RECV_ID_QUIT) quitSeen = true;
        }
        Queue(record);
    }
    // The connection is over: let the simulator see it too, even when it was this side
    // that refused a message.
    channel_.Close();
    {
        std::lock_guard lock(queueMutex_);
        pipeBroken_ = true;
        // A simulator that crashed or was killed sent no QUIT: no record is made up for it.
        // The window is told once, and its fetch then finds the broken pipe.
        if (!quitSeen) ++owedPosts_;
    }
    Announce();
}

void ClientConnection::Queue(const std::vector<BYTE>& record) {
    {
        std::lock_guard lock(queueMutex_);
        if (queue_.size() >= maxQueuedRecords) {
            InterlockedIncrement64(&SharedCounters().dropped);
            return;
        }
        InterlockedIncrement64(&SharedCounters().received);
        Received received;
        received.size = static_cast<DWORD>(record.size());
        received.bytes.assign(std::max(record.size(), minimumBlock), 0);
        std::copy(record.begin(), record.end(), received.bytes.begin());
        queue_.push_back(std::move(received));
        ++owedPosts_;
    }
    Announce();
}

void ClientConnection::Announce() {
    if (target_.event) SetEvent(target_.event);
    if (!target_.window) return;
    std::lock_guard lock(queueMutex_);
    while (owedPosts_ > 0 && PostMessageA(target_.window, target_.userMessage, 0, 0))
        --owedPosts_;
}

bool ClientConnection::SendBytes(CallHeader& header, const void* call, DWORD size) {
    std::lock_guard lock(sendMutex_);
    header.packetId = lastPacketId_ + 1;
    if (!channel_.Write(call, size)) return false;
    lastPacketId_ = header.packetId;
    return true;
}

DWORD ClientConnection::LastSentPacketId() {
    std::lock_guard lock(sendMutex_);
    return lastPacketId_;
}

HRESULT ClientConnection::NextRecord(SIMCONNECT_RECV** record, DWORD* size) {
    std::lock_guard lock(queueMutex_);
    current_ = {};
    guardedCurrent_.Release();
    if (queue_.empty()) return pipeBroken_ ? pipeBroken : E_FAIL;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    BYTE* bytes = current_.bytes.data();
    if (guarded_) {
        bytes = guardedCurrent_.Place(current_.bytes.data(), current_.size);
        if (!bytes) return E_FAIL;
    }
    InterlockedIncrement64(&SharedCounters().fetched);
    *record = reinterpret_cast<SIMCONNECT_RECV*>(bytes);
    if (size) *size = current_.size;
    return S_OK;
}

void ClientConnection::Close() {
    if (reader_.Get()) {
        SetEvent(stop_.Get());
        WaitForSingleObject(reader_.Get(), INFINITE);
        reader_.Close();
    }
    channel_.Close();
    std::lock_guard lock(queueMutex_);
    queue_.clear();
    current_ = {};
    guardedCurrent_.Release();
}

}  // namespace standin
