// The recording file's name, lines and failures.
#include "RecordingFile.h"

#include "FrenchCalendar.h"
#include "NumberText.h"
#include "RecordingLines.h"
#include "win/SystemError.h"

#include <cmath>

namespace {

// An event's line: its text, " à " and the time with seconds (9:05:07).
std::string Stamped(report::EventKind event, double moment, std::int32_t mark = 0) {
    return report::EventLabel(event, mark) + " à " + TimeText(true, moment);
}

// A rate as a whole number, a tie going to the even one (42.5 gives 42).
std::string Rounded(double fps) {
    return std::to_string(static_cast<long long>(std::nearbyint(fps)));
}

}  // namespace

std::string TRecordingFile::PathFor(const std::string& folder, double moment) {
    // 05.03.2009, 14:07 with the colon made "h": a name Windows accepts.
    const std::string stamp =
        ReplaceText(DateText(true, true, true, moment, false), ":", "h", true);
    return folder + "Kadrel_" + stamp + ".txt";
}

template <typename Work>
void TRecordingFile::Guarded(Work&& work) {
    try {
        work();
    } catch (const SystemError& failure) {
        file_.Abandon();
        if (OnFailure) OnFailure(SystemErrorText(failure.Code()) + "\r\n" + path_);
    }
}

void TRecordingFile::WriteLine(const std::string& text) { file_.Write(text + "\r\n"); }

void TRecordingFile::Start(const std::string& folder, double moment) {
    if (IsOpen()) return;
    path_ = PathFor(folder, moment);
    Guarded([&] {
        if (file_.OpenAtEnd(path_)) {
            WriteLine("");
            WriteLine(Stamped(report::EventKind::RecordingResumed, moment));
        } else {
            WriteLine("");
            WriteLine("[ Premier nombre = FPS moyen des 10 derniers frames ]");
            WriteLine("[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]");
            WriteLine("");
            WriteLine(Stamped(report::EventKind::RecordingStarted, moment));
        }
    });
}

void TRecordingFile::WriteSample(double fpsLast10, double fpsMoving15) {
    if (IsOpen()) Guarded([&] { WriteLine(Rounded(fpsLast10) + "\t" + Rounded(fpsMoving15)); });
}

void TRecordingFile::WriteEvent(report::EventKind event, double moment) {
    if (IsOpen()) Guarded([&] { WriteLine(Stamped(event, moment)); });
}

void TRecordingFile::WriteMark(std::int32_t number, double moment) {
    if (IsOpen()) Guarded([&] { WriteLine(Stamped(report::EventKind::Mark, moment, number)); });
}

void TRecordingFile::Stop(double moment) {
    if (!IsOpen()) return;
    Guarded([&] {
        WriteLine(Stamped(report::EventKind::RecordingStopped, moment));
        file_.Close();
    });
}
