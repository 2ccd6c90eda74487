// Both files fed as the walk goes, so that a long recording's frames are never held whole.
#include "CsvFileWriting.h"

#include "EventsCsv.h"
#include "FramesCsv.h"
#include "PageFileWriting.h"
#include "RecordingName.h"
#include "RunWalk.h"

CsvFilesOutcome WriteCsvFiles(const report::Recording& recording,
                              const std::string& recordingPath) {
    const std::string framesPath = report::FramesCsvPath(recordingPath);
    const std::string eventsPath = report::EventsCsvPath(recordingPath);
    WholeFileWriting frames(framesPath), events(eventsPath);
    report::FramesCsvWriter framesCsv(recording,
                                      [&](std::string_view bytes) { frames.Write(bytes); });
    report::EventsCsvWriter eventsCsv(recording,
                                      [&](std::string_view bytes) { events.Write(bytes); });
    report::WalkRun(recording, {&framesCsv, &eventsCsv});
    if (const DWORD error = frames.Finish(); error != ERROR_SUCCESS) return {error, framesPath};
    if (const DWORD error = events.Finish(); error != ERROR_SUCCESS) return {error, eventsPath};
    return {};
}
