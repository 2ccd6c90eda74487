// A walk through a recording's lines, with each sample already told apart as frames or as
// the simulator's absence. The figures, the segments and the chart are all made by visitors
// of such walks: none of them holds the recording, so their memory does not grow with it.
#pragma once

#include <initializer_list>
#include <optional>

#include "Recording.h"

namespace report {

class RunVisitor {
public:
    virtual ~RunVisitor() = default;
    virtual void OnEvent(const Event& event) = 0;
    // absence: set when the sample spans a time without frames (Absences.h), to its kind and
    // length.
    virtual void OnSample(const Sample& sample, const std::optional<SampleAbsence>& absence) = 0;
    // Told just before OnSample when the sample's line carries its frame times.
    virtual void OnFrameTimes(const recording::FrameTimes&) {}
    virtual void OnEnd() {}
};

// Reads the recording's file again, telling every visitor each line in turn, then its end.
// Throws SourceReadError when the file cannot be read again.
void WalkRun(const Recording& recording, std::initializer_list<RunVisitor*> visitors);

}  // namespace report
