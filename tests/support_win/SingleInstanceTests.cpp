// The single-copy check with real processes: instance_receiver stands in for the running
// copy (same window class and title), instance_sender is the second copy.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "FileReading.h"
#include "StartedProgram.h"

namespace {

// A running receiver under a title of its own, ended with the object; hidden, or shown on
// the screen ("shown", "minimized").
class Receiver {
public:
    explicit Receiver(const std::string& title, const std::string& showing = "")
        : title_(title) {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        results_ = std::string(folder) + "recu_" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(results_.c_str());
        process_.emplace(testkit::TestProgramFolder() + "instance_receiver.exe",
                         "\"" + title + "\" \"" + results_ + "\" " + showing);
        if (!process_->Started()) throw std::runtime_error("cannot start the receiver");
        for (int i = 0; i < 600 && !(window_ = FindWindowA("UiApplication", title.c_str())); ++i)
            Sleep(50);
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() {
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        process_->WaitForExit(30000);  // ended by force when it does not end by then
        DeleteFileA(results_.c_str());
    }

    bool Ready() const { return window_ != nullptr; }
    HWND Window() const { return window_; }
    // What it received, one "atom=..." line per hand-over.
    std::string Received() const {
        const std::string all = testkit::FileBytes(results_).value_or("");
        const std::string ready = "ready\n";
        return all.rfind(ready, 0) == 0 ? all.substr(ready.size()) : "<not ready>";
    }

private:
    std::string title_;
    std::string results_;
    std::optional<testkit::StartedProgram> process_;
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
        testkit::RunAndCapture("\"" + testkit::TestProgramFolder() + "instance_sender.exe\" " + arguments);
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

// Whether window stands above other in the order of the top-level windows.
bool IsAbove(HWND window, HWND other) {
    for (HWND above = GetWindow(other, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (above == window) return true;
    }
    return false;
}

// The running copy comes back to the user: restored when minimized, and above the windows
// that covered it (here one of the test's own).
TEST(SingleInstance, TheRunningCopyIsRestoredAndBroughtToTheTop) {
    for (const std::string showing : {"shown", "minimized"}) {
        SCOPED_TRACE(showing);
        const std::string title = TitleForThisTest();
        Receiver receiver(title, showing);
        ASSERT_TRUE(receiver.Ready());
        HWND cover = CreateWindowExA(0, "STATIC", "couvre", WS_POPUP, 0, 0, 300, 300, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(cover, nullptr);
        ShowWindow(cover, SW_SHOW);
        SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ASSERT_TRUE(IsAbove(cover, receiver.Window()));
        EXPECT_EQ(IsIconic(receiver.Window()) != FALSE, showing == "minimized");

        RunSecondCopy(title, "");
        // The receiver's own thread does the restoring: wait for it.
        for (int i = 0; i < 100 && IsIconic(receiver.Window()); ++i)
            Sleep(50);
        EXPECT_FALSE(IsIconic(receiver.Window()));
        EXPECT_TRUE(IsWindowVisible(receiver.Window()));
        EXPECT_TRUE(IsAbove(receiver.Window(), cover));
        DestroyWindow(cover);
    }
}

}  // namespace
