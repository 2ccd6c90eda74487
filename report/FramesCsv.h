// A recording's frames as a PresentMon capture gives them, one row per frame, so that the
// frame-time analysers pilots and benchmarkers use (CapFrameX, and others that read
// PresentMon's files) open them as they open a capture of their own.
//
// The columns are those of PresentMon 1.x's CSV, in its order:
//   Application,ProcessID,SwapChainAddress,Runtime,SyncInterval,PresentFlags,AllowsTearing,
//   PresentMode,WasBatched,DwmNotified,Dropped,TimeInSeconds,MsBetweenPresents,
//   MsBetweenDisplayChange,MsInPresentAPI,MsUntilRenderComplete,MsUntilDisplayed
// CapFrameX's reader of a capture file (RecordManager.cs, which names this header as
// PresentMon's before 1.7) finds its columns by these names: it takes a row's time from
// TimeInSeconds and its frame time from MsBetweenPresents (both needed, neither first),
// Dropped (a row whose Dropped is no whole number counts as dropped), Runtime, SyncInterval,
// AllowsTearing, PresentMode, MsBetweenDisplayChange, MsInPresentAPI, MsUntilDisplayed;
// its live reader takes the name of the program from Application, the process from
// ProcessID (a whole number) and, by position, TimeInSeconds and MsBetweenPresents as the
// twelfth and thirteenth columns, which is where this layout has them.
//
// Kadrel sees neither the process nor its swap chain nor the display. Application is the
// simulator's program, "fsx.exe" (the one Kadrel connects to). The columns it cannot know
// hold the values a capture holds when it does not know them: Runtime "Other" and
// PresentMode "Unknown" (PresentMon's names for a runtime and a mode it cannot tell); "NA"
// for the display and render times (as PresentMon writes a time it has not measured);
// ProcessID 0 and SwapChainAddress 0x0000000000000000, the null values of their types;
// SyncInterval -1, which no Present call carries; PresentFlags, AllowsTearing, WasBatched and
// DwmNotified 0; Dropped 0, as every frame Kadrel times was shown.
//
// TimeInSeconds is each frame's end in seconds from the recording's start, on the run
// report's clock (RunTimeline.h): a sample's frames follow one another from its start (or
// from the end of the frame before, when the frame times before added up to a little more
// than their sample's rounded rate said).
// MsBetweenPresents is the frame's time: a sample's ten frame times when its line carries
// them; otherwise ten frames of equal length, a tenth of the time the sample stands for
// (FrameStats.h). Pauses and absences are left out as the report leaves them out of its
// figures: their samples give no rows, their time only moves the clock on. Numbers always
// with a full stop, six decimals for seconds and three for milliseconds, whatever the
// system's language; lines end in CR LF.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "RunTimeline.h"
#include "RunWalk.h"
#include "Segments.h"

namespace report {

// Receives the file's bytes in pieces, in order; a day's recording makes millions of rows.
using CsvOutput = std::function<void(std::string_view)>;

class FramesCsvWriter final : public RunVisitor {
public:
    FramesCsvWriter(const Recording& recording, CsvOutput output);

    void OnEvent(const Event& event) override;
    void OnFrameTimes(const recording::FrameTimes& times) override;
    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) override;
    void OnEnd() override;

private:
    void Row(double endSeconds, double milliseconds);

    CsvOutput output_;
    std::string pending_;  // bytes not yet handed to output_
    RunClock clock_;
    PauseTracker pauses_;
    std::optional<recording::FrameTimes> frameTimes_;  // of the sample about to come
    double lastFrameEnd_ = 0;
};

}  // namespace report
