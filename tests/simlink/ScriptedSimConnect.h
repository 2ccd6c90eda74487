// ScriptedSimConnect.h: the tests' hold on the scriptable stand-in SimConnect library. It
// loads the library into the binding (as the session's creation would find it loaded) and
// keeps a reference of its own, so that the calls can still be read after the session
// has unloaded the library.
#pragma once

#include "FakeSimConnectScript.h"
#include "RecordBytes.h"
#include "SimConnectDynamic.h"
#include "StartedProgram.h"

#include <string>
#include <vector>

namespace simtest {

// The path of a stand-in library, built beside this test program.
inline std::string LibraryPath(const char* libraryFile) {
    return testkit::TestProgramFolder() + libraryFile;
}

class ScriptedSimConnect {
public:
    explicit ScriptedSimConnect(const char* libraryFile) {
        const std::string path = LibraryPath(libraryFile);
        module_ = LoadLibraryA(path.c_str());
        if (!module_) return;
        reset_ = Bind<FakeScriptResetProc>("FakeScript_Reset");
        setOpenAnswer_ = Bind<FakeScriptSetOpenAnswerProc>("FakeScript_SetOpenAnswer");
        queueRecord_ = Bind<FakeScriptQueueRecordProc>("FakeScript_QueueRecord");
        loseSimulator_ = Bind<FakeScriptLoseSimulatorProc>("FakeScript_LoseSimulator");
        queuedRecords_ = Bind<FakeScriptQueuedRecordsProc>("FakeScript_QueuedRecords");
        window_ = Bind<FakeScriptWindowProc>("FakeScript_Window");
        event_ = Bind<FakeScriptEventProc>("FakeScript_Event");
        announceNothing_ = Bind<FakeScriptAnnounceNothingProc>("FakeScript_AnnounceNothing");
        callCount_ = Bind<FakeScriptCallCountProc>("FakeScript_CallCount");
        call_ = Bind<FakeScriptCallProc>("FakeScript_Call");
        reset_();
        loaded_ = LoadSimConnect(path.c_str());
    }
    ~ScriptedSimConnect() {
        if (module_) FreeLibrary(module_);
    }
    ScriptedSimConnect(const ScriptedSimConnect&) = delete;
    ScriptedSimConnect& operator=(const ScriptedSimConnect&) = delete;

    // The library is loaded into the binding.
    bool Loaded() const { return loaded_; }

    // Forgets every call and record.
    void Reset() { reset_(); }
    void SetOpenAnswer(HRESULT answer) { setOpenAnswer_(answer); }

    // Queues a record; GetNextDispatch reports its size (or reportedSize) with it. With
    // announce, the user message tells the session's window once the connection is open.
    void Queue(const records::Bytes& record, bool announce = true) {
        Queue(record, DWORD(record.size()), announce);
    }
    void Queue(const records::Bytes& record, DWORD reportedSize, bool announce = true) {
        queueRecord_(record.data(), DWORD(record.size()), reportedSize, announce);
    }
    void LoseSimulator(HRESULT status) { loseSimulator_(status); }
    DWORD QueuedRecords() const { return queuedRecords_(); }
    HWND Window() const { return window_(); }
    HANDLE Event() const { return event_(); }
    void AnnounceNothing() { announceNothing_(); }

    // Every call so far, in order.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        const DWORD count = callCount_();
        for (DWORD i = 0; i < count; ++i) {
            std::string call(call_(i, nullptr, 0), '\0');
            std::vector<char> buffer(call.size() + 1);
            call_(i, buffer.data(), DWORD(buffer.size()));
            calls.emplace_back(buffer.data());
        }
        return calls;
    }
    // The calls that send something to the simulator: without the fetching of records and
    // the questions for the last packet's id.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& call : Calls()) {
            if (call.starts_with("GetNextDispatch") || call.starts_with("GetLastSentPacketID"))
                continue;
            sent.push_back(call);
        }
        return sent;
    }
    // How many calls begin with name.
    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& call : Calls())
            count += call.starts_with(name + "(");
        return count;
    }

private:
    template <typename Proc>
    Proc Bind(const char* name) {
        return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

    HMODULE module_ = nullptr;
    bool loaded_ = false;
    FakeScriptResetProc reset_ = nullptr;
    FakeScriptSetOpenAnswerProc setOpenAnswer_ = nullptr;
    FakeScriptQueueRecordProc queueRecord_ = nullptr;
    FakeScriptLoseSimulatorProc loseSimulator_ = nullptr;
    FakeScriptQueuedRecordsProc queuedRecords_ = nullptr;
    FakeScriptWindowProc window_ = nullptr;
    FakeScriptEventProc event_ = nullptr;
    FakeScriptAnnounceNothingProc announceNothing_ = nullptr;
    FakeScriptCallCountProc callCount_ = nullptr;
    FakeScriptCallProc call_ = nullptr;
};

}  // namespace simtest
