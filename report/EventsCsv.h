// A recording's event lines as a plain CSV table for spreadsheets, one row per line: its
// time in seconds from the recording's start on the run report's clock (RunTimeline.h), its
// kind in the recording's own words ("Début pause", "Marque") and a mark's number (empty for
// other kinds):
//   Temps (s),Événement,Marque
//   0.000,Début de l'enregistrement,
//   12.345,Marque,3
// Windows-1252, like the recording; times with three decimals after a full stop, whatever
// the system's language; commas between fields (no text of the recording holds one); lines
// end in CR LF.
#pragma once

#include <string>

#include "FramesCsv.h"
#include "RunTimeline.h"
#include "RunWalk.h"

namespace report {

class EventsCsvWriter final : public RunVisitor {
public:
    EventsCsvWriter(const Recording& recording, CsvOutput output);

    void OnEvent(const Event& event) override;
    void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) override;
    void OnEnd() override;

private:
    CsvOutput output_;
    std::string pending_;  // bytes not yet handed to output_
    RunClock clock_;
};

}  // namespace report
