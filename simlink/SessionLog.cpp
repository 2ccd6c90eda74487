// SessionLog.cpp: the session's diagnostic log (time-stamped lines in a list box on the
// client's form, kept only while the list is shown; lines written on the link thread reach
// the list in order with the alerts) and the automatic flight save.
#include "SimConnectDynamic.h"
#include "VornSimConnect.h"
#include "win/ApplicationInfo.h"

#include <windows.h>

namespace {

// The log keeps this many lines, the newest last.
constexpr int logLineLimit = 101;

// The current time in the user's long time format ("18:30:05").
std::string LongTimeText() {
    char text[100] = {};
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, sizeof text) == 0) return {};
    return text;
}

// Today in the user's short date format ("25/12/2007").
std::string ShortDateText() {
    char text[100] = {};
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, sizeof text) ==
        0)
        return {};
    return text;
}

std::string FlightDescription() {
    const std::string& title = ApplicationTitle();
    const std::string date = ShortDateText();
    const std::string time = LongTimeText();
    if (IsFrench)
        return "Vol enregistré automatiquement par " + title + " le " + date + " à " + time;
    return "Flight recorded by " + title + " on " + date + " at " + time;
}

}  // namespace

void TVornSimConnect::Log(const std::string& text) {
    if (!logShown_) return;
    std::string line = LongTimeText() + " " + text;
    if (OnWindowThread()) {
        AddLogLine(line);
    } else {
        Hand(LinkNotice::LogLine(std::move(line)));
    }
}

void TVornSimConnect::LogWithID(const std::string& text) {
    if (!logShown_) return;
    DWORD packetId = 0;
    CallIfBound(SimConnect_GetLastSentPacketID, FHandle.load(), &packetId);
    Log(text + " : ID=" + std::to_string(packetId));
}

void TVornSimConnect::AddLogLine(const std::string& line) {
    if (!FLogList || !FLogList->Visible()) return;
    while (FLogList->Count() >= logLineLimit)
        FLogList->DeleteFirstLine();
    FLogList->SetSelectedIndex(FLogList->AddLine(line));
}

void TVornSimConnect::ShowLog(bool show) {
    if (show) {
        FLogList->SetVisible(true);
        logShown_ = true;
        Log("VornSimConnect log started");
    } else {
        logShown_ = false;
        FLogList->SetVisible(false);
        FLogList->Clear();
    }
}

void TVornSimConnect::SaveFlightStep() {
    if (FSaveCount == settings_.saveEvery) {
        const std::string description = FlightDescription();
        CallIfBound(SimConnect_FlightSave, FHandle.load(), settings_.flightName.c_str(),
                    description.c_str(), DWORD(0));
        LogWithID("SaveFlight");
        FSaveCount = 0;
    }
    ++FSaveCount;  // wraps from 255 to 0
}
