// The main window as the meter's tests drive it: its clock, its recording folder and its
// settings are the test's, the simulator's alerts are sent straight to SimAlert (no session
// is made), and the message boxes it shows can be closed and read by a watcher.
#pragma once

#include "DateTime.h"
#include "MainWindow.h"
#include "SimConnectUnreachable.h"
#include "TestSettings.h"
#include "Timer.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace metertest {

// A local date-time: 5 March 2009 unless told otherwise.
inline double MomentAt(int hour, int minute, int second, int millisecond = 0,
                       double date = EncodeDate(2009, 3, 5)) {
    const double milliseconds = ((hour * 60 + minute) * 60 + second) * 1000.0 + millisecond;
    return EncodeDateTime(date, milliseconds / 86'400'000);
}

class FedMain : public TfMain {
public:
    // A machine without SimConnect: the window's alerts are the test's alone. (The stand-in
    // library installed for the tests is put aside before the window is created.)
    standin::SimConnectUnreachable noSimConnect;
    // No settings stored when it is created (a first run), and none left once it is gone.
    FreshSettings settings;

    double clock = MomentAt(14, 7, 33);
    std::int32_t clockMs = 0;  // the time of day of the latest ReportAt
    std::string folder = "C:\\nowhere\\";

    // A ten-frame report at this time of day (5 March 2009).
    void ReportAt(std::int32_t millisecondsOfDay) {
        clock = EncodeDateTime(EncodeDate(2009, 3, 5), millisecondsOfDay / 86'400'000.0);
        clockMs = millisecondsOfDay;
        SimAlert(vsca_Frames, TvscVariant(std::uint8_t(0)), std::int64_t(millisecondsOfDay) * 1000);
    }
    // Reports intervalMs apart, the first at startMs; returns the time of the last one.
    std::int32_t ReportEvery(std::int32_t startMs, std::int32_t intervalMs, int count) {
        for (int i = 0; i < count; ++i)
            ReportAt(startMs + i * intervalMs);
        return startMs + (count - 1) * intervalMs;
    }

    // The surface column of the chart's latest step, and the surface's pixels.
    int Column() const { return p.ClientWidth() - img.Left() - 5; }
    COLORREF Pixel(int x, int y) { return img.GetCanvas().Pixel(x, y); }

protected:
    LocalClockReading Now() override { return {clockMs, clock}; }
    std::string RecordingFolder() override { return folder; }
};

struct SeenBox {
    std::string caption;
    std::vector<std::string> texts;  // the box's static texts
};

// While it exists, closes every message box of this thread as soon as it shows, noting
// what the box said.
class BoxWatcher {
public:
    BoxWatcher() {
        timer_.SetInterval(30);
        timer_.OnTimer = [this] {
            EnumThreadWindows(GetCurrentThreadId(), CloseIfBox, reinterpret_cast<LPARAM>(this));
        };
        timer_.SetEnabled(true);
    }
    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    static std::string TextOf(HWND window) {
        char text[1024] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    static BOOL CALLBACK CloseIfBox(HWND window, LPARAM self) {
        char className[32] = {};
        GetClassNameA(window, className, sizeof className);
        if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
        auto* watcher = reinterpret_cast<BoxWatcher*>(self);
        for (HWND closing : watcher->closing_) {
            if (closing == window) return TRUE;  // told to close already
        }
        watcher->closing_.push_back(window);
        SeenBox box{TextOf(window), {}};
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            GetClassNameA(child, className, sizeof className);
            if (std::string(className) == "Static" && !TextOf(child).empty())
                box.texts.push_back(TextOf(child));
        }
        watcher->seen_.push_back(box);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }

    ui::Timer timer_;
    std::vector<SeenBox> seen_;
    std::vector<HWND> closing_;
};

}  // namespace metertest
