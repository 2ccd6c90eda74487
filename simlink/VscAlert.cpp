// VscAlert.cpp: the alert kinds' member names as text.
#include "VscAlert.h"

#include <iterator>

const char* TvscAlertName(TvscAlert alert) {
    static constexpr const char* names[] = {
        "vsca_Message",  "vsca_Opened",       "vsca_Closed", "vsca_Pause",  "vsca_Sim",
        "vsca_Position", "vsca_DataSetReady", "vsca_Event",  "vsca_Frames",
    };
    return alert < std::size(names) ? names[alert] : "vsca_Unknown";
}
