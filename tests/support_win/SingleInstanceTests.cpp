// The single-copy check with real processes: instance_receiver stands in for the running
// copy (same window class and title), instance_sender is the second copy.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

#include "TestProcess.h"
#include "win/ScopedHandle.h"

namespace {

// A running receiver under a title of its own, ended with the object.
class Receiver {
public:
    explicit Receiver(const std::string& title) : title_(title) {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        results_ = std::string(folder) + "recu_" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(results_.c_str());
        std::string commandLine = "\"" + TestProgramFolder() + "instance_receiver.exe\" \"" +
                                  title + "\" \"" + results_ + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &started))
            throw std::runtime_error("cannot start the receiver");
        *process_.Receive() = started.hProcess;
        CloseHandle(started.hThread);
        for (int i = 0; i < 600 && !(window_ = FindWindowA("UiApplication", title.c_str())); ++i)
            Sleep(50);
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() {
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.Get(), 30000) != WAIT_OBJECT_0)
            TerminateProcess(process_.Get(), 1);
        DeleteFileA(results_.c_str());
    }

    bool Ready() const { return window_ != nullptr; }
    // What it received, one "atom=..." line per hand-over.
    std::string Received() const {
        std::ifstream in(results_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        const std::string ready = "ready\n";
        return all.rfind(ready, 0) == 0 ? all.substr(ready.size()) : "<not ready>";
    }

private:
    std::string title_;
    std::string results_;
    ScopedHandle process_;
    HWND window_ = nullptr;
};

std::string TitleForThisTest() {
    return "Essai copie unique " + std::to_string(GetCurrentProcessId());
}

// Runs the second copy with arguments under title; returns what it printed. Throws when it
// ends with an exit code other than 0.
std::string RunSecondCopy(const std::string& title, const std::string& arguments) {
    SetEnvironmentVariableA("KADREL_TEST_TITLE", title.c_str());
    const std::string output =
        RunAndCapture("\"" + TestProgramFolder() + "instance_sender.exe\" " + arguments);
    SetEnvironmentVariableA("KADREL_TEST_TITLE", nullptr);
    return output;
}

TEST(SingleInstance, ASingleCopyGoesOn) {
    const std::string output = RunSecondCopy(TitleForThisTest(), "abc");
    EXPECT_NE(output.find("returned"), std::string::npos) << output;
    EXPECT_NE(output.find("clean-up"), std::string::npos) << output;
}

TEST(SingleInstance, ASecondCopyHandsOverItsArgumentsAndEndsWithZero) {
    const std::string title = TitleForThisTest();
    Receiver receiver(title);
    ASSERT_TRUE(receiver.Ready());
    const struct {
        std::string arguments;
        std::string received;  // all hand-overs so far
    } cases[] = {
        {"abc C:\\X.EXE", ""},             // the text names a program file: nothing sent
        {"", ""},                          // no argument: nothing sent
        {"C:\\X.EXE abc", "atom=abc \n"},  // only what follows the program file
        {"\"deux mots\" x", "atom=abc \natom=deux mots x \n"},  // as the runtime splits them
        {std::string(300, 'a'), "atom=abc \natom=deux mots x \natom=0\n"},  // too long: 0
    };
    for (const auto& c : cases) {
        const std::string output = RunSecondCopy(title, c.arguments);
        // The process ended (exit code 0, or RunAndCapture throws) without going on, and its
        // end-of-process clean-up ran.
        EXPECT_EQ(output.find("returned"), std::string::npos) << c.arguments;
        EXPECT_NE(output.find("clean-up"), std::string::npos) << c.arguments;
        EXPECT_EQ(receiver.Received(), c.received) << c.arguments;
    }
}

TEST(SingleInstance, AWindowOfAnotherTitleIsNoCopy) {
    Receiver receiver(TitleForThisTest() + " autre");
    ASSERT_TRUE(receiver.Ready());
    const std::string output = RunSecondCopy(TitleForThisTest(), "abc");
    EXPECT_NE(output.find("returned"), std::string::npos) << output;
    EXPECT_EQ(receiver.Received(), "");
}

}  // namespace
