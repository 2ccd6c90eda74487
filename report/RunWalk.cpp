// The walk: the lines read again, each sample decided on as it comes.
#include "RunWalk.h"

#include <vector>

#include "Absences.h"
#include "RecordingReader.h"

namespace report {
namespace {

class Walk final : public RecordingLines {
public:
    Walk(const Recording& recording, std::initializer_list<RunVisitor*> visitors)
        : absences_(recording), visitors_(visitors) {}

    void OnEvent(const Event& event) override {
        absences_.OnEvent(event);
        for (RunVisitor* visitor : visitors_)
            visitor->OnEvent(event);
    }
    void OnFrameTimes(const recording::FrameTimes& times) override {
        for (RunVisitor* visitor : visitors_)
            visitor->OnFrameTimes(times);
    }
    void OnSample(const Sample& sample) override {
        const std::optional<SampleAbsence> absence = absences_.OnSample(sample);
        for (RunVisitor* visitor : visitors_)
            visitor->OnSample(sample, absence);
    }
    void End() {
        for (RunVisitor* visitor : visitors_)
            visitor->OnEnd();
    }

private:
    AbsenceFinder absences_;
    const std::vector<RunVisitor*> visitors_;
};

}  // namespace

void WalkRun(const Recording& recording, std::initializer_list<RunVisitor*> visitors) {
    Walk walk(recording, visitors);
    ReadLines(recording, walk);
    walk.End();
}

}  // namespace report
