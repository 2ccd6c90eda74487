// RecordingWalks.h: what walks through a recording tell, all of it kept, for tests that look
// at the lines, the segments and the sample times themselves. The report keeps none of it:
// its pages are made along the walks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RecordingReader.h"
#include "RunStudy.h"
#include "RunTimeline.h"
#include "RunWalk.h"
#include "Segments.h"

// A sample that measures the simulator's absence: its index, and the time it stands for.
struct Absence {
    size_t sample = 0;
    double seconds = 0;
    report::AbsenceKind kind = report::AbsenceKind::Disconnection;
};

// A recording read, with every line of it and the absences among its samples.
struct LoadedRecording : report::Recording {
    std::vector<report::Sample> samples;
    std::vector<report::Event> events;
    std::vector<Absence> absences;
};

class LineCollector final : public report::RunVisitor {
public:
    explicit LineCollector(LoadedRecording& recording) : recording_(recording) {}
    void OnEvent(const report::Event& event) override { recording_.events.push_back(event); }
    void OnSample(const report::Sample& sample, const std::optional<report::SampleAbsence>& absent) override {
        if (absent)
            recording_.absences.push_back(
                Absence{recording_.samples.size(), absent->seconds, absent->kind});
        recording_.samples.push_back(sample);
    }

private:
    LoadedRecording& recording_;
};

inline LoadedRecording Load(report::Recording recording) {
    LoadedRecording loaded;
    static_cast<report::Recording&>(loaded) = std::move(recording);
    LineCollector collector(loaded);
    report::WalkRun(loaded, {&collector});
    return loaded;
}

// Every segment, in order.
inline std::vector<report::Segment> CutIntoSegments(const report::Recording& recording) {
    std::vector<report::Segment> segments;
    report::SegmentCutter cutter(
        [&](report::Segment&& segment) { segments.push_back(std::move(segment)); });
    report::WalkRun(recording, {&cutter});
    return segments;
}

// Seconds from the recording's start to the start of each sample and, last, to its end.
inline std::vector<double> SampleTimes(const report::Recording& recording) {
    class Times final : public report::RunVisitor {
    public:
        explicit Times(const report::Recording& recording) : clock_(recording) {}
        void OnEvent(const report::Event& event) override { clock_.OnEvent(event); }
        void OnSample(const report::Sample& sample, const std::optional<report::SampleAbsence>& absent) override {
            times.push_back(clock_.Now());
            clock_.OnSample(sample, absent);
        }
        void OnEnd() override { times.push_back(clock_.Now()); }
        std::vector<double> times;

    private:
        report::RunClock clock_;
    } times(recording);
    report::WalkRun(recording, {&times});
    return times.times;
}

// The index of a segment's or stretch's bounding line among the event lines.
inline std::optional<size_t> IndexOf(const std::optional<report::Event>& event) {
    if (!event) return std::nullopt;
    return event->index;
}
