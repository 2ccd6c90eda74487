// SessionLog.cpp: the session's diagnostic log (time-stamped lines in a list box on the
// client's form, kept only while the list is shown) and the automatic flight save.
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
    if (!FLogList || !FLogList->Visible()) return;
    while (FLogList->Count() >= logLineLimit)
        FLogList->DeleteFirstLine();
    const int line = FLogList->AddLine(LongTimeText() + " " + text);
    FLogList->SetSelectedIndex(line);
}

void TVornSimConnect::LogWithID(const std::string& text) {
    if (!FLogList || !FLogList->Visible()) return;
    DWORD packetId = 0;
    CallIfBound(SimConnect_GetLastSentPacketID, FHandle, &packetId);
    Log(text + " : ID=" + std::to_string(packetId));
}

void TVornSimConnect::ShowLog(bool show) {
    if (show) {
        FLogList->SetVisible(true);
        Log("VornSimConnect log started");
    } else {
        FLogList->SetVisible(false);
        FLogList->Clear();
    }
}

void TVornSimConnect::SaveFlightStep() {
    if (FSaveCount == FSaveEvery) {
        const std::string description = FlightDescription();
        CallIfBound(SimConnect_FlightSave, FHandle, FFlightName.c_str(), description.c_str(),
                    DWORD(0));
        LogWithID("SaveFlight");
        FSaveCount = 0;
    }
    ++FSaveCount;  // wraps from 255 to 0
}
