// ReportBench.cpp: the run report on a long recording. A recording of 100,000 samples (a
// little under three hours at 10 reports a second), with marks every 10,000 samples, is
// written by Kadrel's own recording file; then it is read and its page made and written,
// as KadrelRapport.exe does for a dropped file. Three rounds; the middle one counts.
#include "Benchmarks.h"
#include "KadrelUnderTest.h"
#include "Statistics.h"
#include "LocalClock.h"
#include "RecordingFile.h"
#include "RecordingReader.h"
#include "ReportFile.h"
#include "ReportPage.h"
#include "SharedFileReading.h"
#include "TestSettings.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace bench {
namespace {

constexpr int samples = 100000;
constexpr int samplesPerMark = 10000;
constexpr int rounds = 3;

// A recording as Kadrel writes it: rates wandering between 20 and 60 frames per second.
std::string WriteRecording(const std::string& folder) {
    TRecordingFile file;
    std::string failure;
    file.OnFailure = [&](const std::string& message) { failure = message; };
    const double start = LocalClockNow();
    file.Start(folder, start);
    for (int i = 0; i < samples; ++i) {
        const double raw = 40 + 20 * ((i * 7919) % 1000) / 1000.0 - 10;
        file.WriteSample(raw, 40 + (i / 1000) % 20 - 10);
        if ((i + 1) % samplesPerMark == 0)
            file.WriteMark((i + 1) / samplesPerMark, start + (i + 1) / 10.0 / 86400);
    }
    file.Stop(start + samples / 10.0 / 86400);
    return failure.empty() ? TRecordingFile::PathFor(folder, start) : std::string();
}

}  // namespace

void MeasureReport(Table& table) {
    std::cerr << "run report: " << rounds << " rounds of " << samples << " samples\n";
    std::vector<double> writing, reading, page, whole;
    std::size_t fileBytes = 0, pageBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        metertest::TempFolder folder("kadrel_bench_report");
        double at = SecondsNow();
        const std::string path = WriteRecording(folder.Path());
        writing.push_back(SecondsNow() - at);
        if (path.empty()) return table.Failed("run report", "the recording could not be written");

        const SharedFileReading file = ReadSharedFile(path, LargestRecordingBytes);
        fileBytes = file.bytes.size();
        at = SecondsNow();
        const report::ReadResult read = report::ReadRecording(file.bytes, path);
        reading.push_back(SecondsNow() - at);
        if (!read.recording || read.recording->samples.size() != samples)
            return table.Failed("run report", "the recording read back wrong: " + read.problem);
        at = SecondsNow();
        pageBytes = report::WriteReportPage(*read.recording).size();
        page.push_back(SecondsNow() - at);

        at = SecondsNow();
        const ReportFileOutcome outcome = WriteReportFile(path);
        whole.push_back(SecondsNow() - at);
        if (!outcome.written) return table.Failed("run report", outcome.problem);
    }
    const std::string size = Fixed(fileBytes / 1048576.0, 1) + " MB recording, " +
                             Fixed(pageBytes / 1048576.0, 2) + " MB page";
    table.Add({"run report: read a recording of 100,000 samples",
               Fixed(Median(reading) * 1000, 0) + " ms", "none set", "-", size});
    table.Add({"run report: make its page", Fixed(Median(page) * 1000, 0) + " ms", "none set", "-",
               "the HTML text, from the samples read"});
    table.Add({"run report: file to page on disk, as KadrelRapport.exe does",
               Fixed(Median(whole) * 1000, 0) + " ms", "none set", "-",
               "read, made and written whole; median of " + std::to_string(rounds)});
    table.Add({"recording: Kadrel writing those 100,000 samples",
               Fixed(Median(writing) * 1000, 0) + " ms", "none set", "-",
               Fixed(Median(writing) / samples * 1e6, 2) + " us a line"});
}

}  // namespace bench
