// The files beside the page: the frames in PresentMon's layout, byte for byte, for samples
// with and without frame times, pauses and absences left out; their frame times adding up to
// the time the report measures; the events as a plain table.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EventsCsv.h"
#include "FramesCsv.h"
#include "RecordingBuilder.h"
#include "RecordingName.h"
#include "RunStudy.h"

using namespace report;

namespace {

struct CsvFiles {
    std::string frames, events;
};

CsvFiles CsvFilesOf(const RecordingFile& file) {
    ReadResult read = ReadRecording(file.Bytes(), RecordingPath);
    EXPECT_TRUE(read.recording) << read.problem;
    if (!read.recording) return {};
    CsvFiles files;
    FramesCsvWriter frames(*read.recording, [&](std::string_view bytes) { files.frames += bytes; });
    EventsCsvWriter events(*read.recording, [&](std::string_view bytes) { files.events += bytes; });
    WalkRun(*read.recording, {&frames, &events});
    return files;
}

constexpr std::string_view FramesHeader =
    "Application,ProcessID,SwapChainAddress,Runtime,SyncInterval,PresentFlags,AllowsTearing,"
    "PresentMode,WasBatched,DwmNotified,Dropped,TimeInSeconds,MsBetweenPresents,"
    "MsBetweenDisplayChange,MsInPresentAPI,MsUntilRenderComplete,MsUntilDisplayed\r\n";

// One frame's row, from its end in microseconds and its length in microseconds.
std::string Row(int64_t endMicroseconds, int64_t lengthMicroseconds) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%lld.%06lld,%lld.%03lld",
                  static_cast<long long>(endMicroseconds / 1000000),
                  static_cast<long long>(endMicroseconds % 1000000),
                  static_cast<long long>(lengthMicroseconds / 1000),
                  static_cast<long long>(lengthMicroseconds % 1000));
    return std::string("fsx.exe,0,0x0000000000000000,Other,-1,0,0,Unknown,0,0,0,") + numbers +
           ",NA,NA,NA,NA\r\n";
}

// A sample's ten rows, its frames starting at startMicroseconds.
std::string TenFrames(int64_t startMicroseconds, const std::array<int64_t, 10>& lengths) {
    std::string rows;
    for (const int64_t length : lengths)
        rows += Row(startMicroseconds += length, length);
    return rows;
}
std::string TenEqualFrames(int64_t startMicroseconds, int64_t lengthMicroseconds) {
    std::array<int64_t, 10> lengths;
    lengths.fill(lengthMicroseconds);
    return TenFrames(startMicroseconds, lengths);
}

constexpr std::string_view EventsHeader = "Temps (s),Événement,Marque\r\n";

constexpr std::string_view StutterTimes =
    "\t10.0\t10.0\t10.0\t10.0\t10.0\t10.0\t10.0\t10.0\t10.0\t100.0";
constexpr std::array<int64_t, 10> StutterLengths = {10000, 10000, 10000, 10000, 10000,
                                                    10000, 10000, 10000, 10000, 100000};

struct CsvCase {
    const char* what;
    RecordingFile file;
    std::string frames;  // the rows after the header
    std::string events;  // the rows after the header
};

}  // namespace

TEST(CsvFiles, AreWrittenRowForRowAsTheRunReportTimesItsSamples) {
    const std::vector<CsvCase> cases = {
        {"ten equal frames per sample, each a tenth of its time",
         RecordingFile()
             .NewFileHeader("14:07:33")
             .Samples(50, 1)
             .Samples(100, 1)
             .Samples(8, 1)
             .Event("Arrêt de l'enregistrement", "14:07:34"),
         TenEqualFrames(0, 20000) + TenEqualFrames(200000, 10000) + TenEqualFrames(300000, 125000),
         // The samples' clock runs on within the second of the line after them.
         "0.000,Début de l'enregistrement,\r\n1.550,Arrêt de l'enregistrement,\r\n"},
        {"a sample's own frame times; the next sample's frames after them",
         RecordingFile()
             .WithFrameTimes(StutterTimes)
             .NewFileHeader("14:07:33")
             .Samples(53, 2)
             .Mark(3, "14:07:34"),
         TenFrames(0, StutterLengths) + TenFrames(190000, StutterLengths),
         "0.000,Début de l'enregistrement,\r\n1.000,Marque,3\r\n"},
        {"a pause gives no frames, its time moves the clock on",
         RecordingFile()
             .NewFileHeader("14:07:33")
             .Samples(50, 1)
             .Event("Début pause", "14:07:34")
             .Samples(5, 1)
             .Event("Fin de la pause", "14:07:40")
             .Samples(100, 1),
         TenEqualFrames(0, 20000) + TenEqualFrames(7000000, 10000),
         "0.000,Début de l'enregistrement,\r\n1.000,Début pause,\r\n"
         "7.000,Fin de la pause,\r\n"},
        {"the simulator away gives no frames",
         RecordingFile()
             .NewFileHeader("14:07:33")
             .Event("Connecté à FSX", "14:07:33")
             .Samples(50, 1)
             .Event("Déconnecté de FSX", "14:07:34")
             .Event("Connecté à FSX", "14:08:34")
             .Samples(0, 1)
             .Samples(100, 1),
         TenEqualFrames(0, 20000) + TenEqualFrames(61000000, 10000),
         "0.000,Début de l'enregistrement,\r\n0.000,Connecté à FSX,\r\n"
         "1.000,Déconnecté de FSX,\r\n61.000,Connecté à FSX,\r\n"},
        {"a third of a millisecond rounds; a stall's frames take two seconds each",
         RecordingFile().NewFileHeader("14:07:33").Samples(60, 1).Samples(0, 1),
         Row(16667, 16667) + Row(33333, 16667) + Row(50000, 16667) + Row(66667, 16667) +
             Row(83333, 16667) + Row(100000, 16667) + Row(116667, 16667) + Row(133333, 16667) +
             Row(150000, 16667) + Row(166667, 16667) + TenEqualFrames(167000, 2000000),
         "0.000,Début de l'enregistrement,\r\n"},
    };
    for (const CsvCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        const CsvFiles files = CsvFilesOf(entry.file);
        EXPECT_EQ(files.frames, std::string(FramesHeader) + entry.frames);
        EXPECT_EQ(files.events, std::string(EventsHeader) + entry.events);
    }
}

namespace {

// The MsBetweenPresents column's rows and their sum.
struct FrameColumn {
    size_t rows = 0;
    double milliseconds = 0;
};

FrameColumn FrameColumnOf(const std::string& csv) {
    FrameColumn column;
    size_t at = csv.find('\n') + 1;  // past the header
    while (at < csv.size()) {
        const size_t end = csv.find('\n', at);
        const std::string row = csv.substr(at, end - at);
        size_t field = 0;
        for (int comma = 0; comma < 12; ++comma)
            field = row.find(',', field) + 1;
        column.milliseconds += std::stod(row.substr(field, row.find(',', field) - field));
        ++column.rows;
        at = end + 1;
    }
    return column;
}

// A long flight of changing rates, with a pause and the simulator away; rates
// given by sample.
RecordingFile LongFlight(const std::function<void(RecordingFile&, int)>& samples) {
    RecordingFile file;
    file.NewFileHeader("14:07:33").Event("Connecté à FSX", "14:07:33");
    samples(file, 1500);
    file.Event("Début pause", "14:20:00");
    file.Samples(5, 10);
    file.Event("Fin de la pause", "14:21:00")
        .Event("Déconnecté de FSX", "14:21:01")
        .Event("Connecté à FSX", "14:22:00")
        .Samples(0, 1);
    samples(file, 1500);
    file.Event("Arrêt de l'enregistrement", "15:30:00");
    return file;
}

}  // namespace

// The frames' times add up to the time the report measures: within a millisecond per
// thousand frames, what the three decimals of a tenth of a sample can lose.
TEST(CsvFiles, FrameTimesAddUpToTheMeasuredTime) {
    const RecordingFile averaged = LongFlight([](RecordingFile& file, int count) {
        for (int i = 0; i < count; ++i)
            file.Samples(7 + (i * 37) % 190, 1);
    });
    const ReadResult read = ReadRecording(averaged.Bytes(), RecordingPath);
    ASSERT_TRUE(read.recording);
    const RunStudy study = StudyRun(*read.recording);
    const FrameColumn frames = FrameColumnOf(CsvFilesOf(averaged).frames);
    EXPECT_EQ(frames.rows, study.whole.samples * 10);
    EXPECT_NEAR(frames.milliseconds, study.whole.seconds * 1000, double(frames.rows) / 1000);

    // With frame times, the measured time is theirs: a hitch of 100 ms every 60 frames.
    double timedMilliseconds = 0;
    int frame = 0;
    const RecordingFile timed = LongFlight([&](RecordingFile& file, int count) {
        for (int i = 0; i < count; ++i) {
            std::string times;
            double sum = 0;
            for (int k = 0; k < 10; ++k, ++frame) {
                const int tenths = frame % 60 == 59 ? 1000 : 160 + frame % 13;
                times += "\t" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
                sum += tenths / 10.0;
            }
            timedMilliseconds += sum;
            file.WithFrameTimes(times).Samples(static_cast<int>(10000 / sum + 0.5), 1);
        }
    });
    const FrameColumn timedFrames = FrameColumnOf(CsvFilesOf(timed).frames);
    EXPECT_EQ(timedFrames.rows, 3000u * 10);
    EXPECT_NEAR(timedFrames.milliseconds, timedMilliseconds, double(timedFrames.rows) / 1000);
}
