// Reading recording files: Kadrel's own lines, resumed and cut-off files, damaged lines,
// files that are no recording, and the date in the file name.
#include <gtest/gtest.h>

#include "DateTime.h"
#include "RecordingBuilder.h"
#include "RecordingName.h"
#include "RecordingReader.h"
#include "ReportPage.h"
#include "TextEncoding.h"

using namespace report;

namespace {

int64_t At(int h, int m, int s) { return h * 3600 + m * 60 + s; }

// Everything the report uses of a recording, line numbers included.
void ExpectReadAlike(const LoadedRecording& copy, const LoadedRecording& original) {
    EXPECT_EQ(copy.lineCount, original.lineCount);
    ASSERT_EQ(copy.samples.size(), original.samples.size());
    for (size_t i = 0; i < copy.samples.size(); ++i) {
        EXPECT_EQ(copy.samples[i].raw, original.samples[i].raw) << i;
        EXPECT_EQ(copy.samples[i].smoothed, original.samples[i].smoothed) << i;
    }
    ASSERT_EQ(copy.events.size(), original.events.size());
    for (size_t i = 0; i < copy.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.events[i].kind, original.events[i].kind);
        EXPECT_EQ(copy.events[i].mark, original.events[i].mark);
        EXPECT_EQ(copy.events[i].seconds, original.events[i].seconds);
        EXPECT_EQ(copy.events[i].samplesBefore, original.events[i].samplesBefore);
        EXPECT_EQ(copy.events[i].lineNumber, original.events[i].lineNumber);
    }
    EXPECT_EQ(copy.absences.size(), original.absences.size());
    ASSERT_EQ(copy.skipped.size(), original.skipped.size());
    for (size_t i = 0; i < copy.skipped.size(); ++i) {
        EXPECT_EQ(copy.skipped[i].lineNumber, original.skipped[i].lineNumber);
        EXPECT_EQ(copy.skipped[i].text, original.skipped[i].text);
        EXPECT_EQ(copy.skipped[i].cutOff, original.skipped[i].cutOff);
    }
}

// A recording with every kind of line: events with accents, marks, samples, a note.
std::string EveryKindOfLine() {
    return RecordingFile()
        .NewFileHeader("14:07:33")
        .Event("Connecté à FSX", "14:07:35")
        .Samples(48, 50, 3)
        .Mark(1, "14:08:00")
        .Line("réglage noté à la main")
        .Samples(0, 30, 1)
        .Event("Début pause", "14:08:10")
        .Event("Arrêt de l'enregistrement", "14:09:00")
        .Bytes();
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(ReadRecording, ReadsANormalFileWithMarksAndEvents) {
    RecordingFile file;
    file.NewFileHeader("14:07:33")
        .Event("Connecté à FSX", "14:07:35")
        .Samples(48, 50, 3)
        .Mark(1, "14:08:00")
        .Samples(30, 2)
        .Event("Début pause", "14:08:10")
        .Event("Fin de la pause", "14:09:00")
        .Mark(2, "14:09:05")
        .Samples(60, 1)
        .Event("Arrêt de l'enregistrement", "14:10:00");
    const LoadedRecording recording = ReadAsRecording(file.Bytes());

    EXPECT_EQ(recording.fileName, "Kadrel_05.03.2009, 14h07.txt");
    ASSERT_TRUE(recording.day.has_value());
    EXPECT_EQ(*recording.day, EncodeDate(2009, 3, 5));
    ASSERT_EQ(recording.samples.size(), 6u);
    EXPECT_EQ(recording.samples[0].raw, 48);
    EXPECT_EQ(recording.samples[0].smoothed, 50);
    EXPECT_EQ(recording.lineCount, 17u);
    EXPECT_EQ(recording.skippedCount, 0u);
    EXPECT_EQ(recording.encoding, FileEncoding::Windows1252);

    const struct {
        EventKind kind;
        int32_t mark;
        int64_t seconds;
        size_t samplesBefore;
        size_t lineNumber;
    } expected[] = {
        {EventKind::RecordingStarted, 0, At(14, 7, 33), 0, 5},
        {EventKind::Connected, 0, At(14, 7, 35), 0, 6},
        {EventKind::Mark, 1, At(14, 8, 0), 3, 10},
        {EventKind::PauseStarted, 0, At(14, 8, 10), 5, 13},
        {EventKind::PauseEnded, 0, At(14, 9, 0), 5, 14},
        {EventKind::Mark, 2, At(14, 9, 5), 5, 15},
        {EventKind::RecordingStopped, 0, At(14, 10, 0), 6, 17},
    };
    ASSERT_EQ(recording.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recording.events[i].kind, expected[i].kind);
        EXPECT_EQ(recording.events[i].mark, expected[i].mark);
        EXPECT_EQ(recording.events[i].seconds, expected[i].seconds);
        EXPECT_EQ(recording.events[i].samplesBefore, expected[i].samplesBefore);
        EXPECT_EQ(recording.events[i].lineNumber, expected[i].lineNumber);
    }
}

TEST(ReadRecording, KnowsEveryEventLine) {
    const struct {
        const char* line;
        EventKind kind;
        int32_t mark;
    } cases[] = {
        {"Début de l'enregistrement à 9:05:07", EventKind::RecordingStarted, 0},
        {"Reprise de l'enregistrement à 9:05:07", EventKind::RecordingResumed, 0},
        {"Arrêt de l'enregistrement à 9:05:07", EventKind::RecordingStopped, 0},
        {"Connecté à FSX à 9:05:07", EventKind::Connected, 0},
        {"Déconnecté de FSX à 9:05:07", EventKind::Disconnected, 0},
        {"Début pause à 9:05:07", EventKind::PauseStarted, 0},
        {"Fin de la pause à 9:05:07", EventKind::PauseEnded, 0},
        {"Simulation reprise à 9:05:07", EventKind::SimulationRunning, 0},
        {"Simulation suspendue à 9:05:07", EventKind::SimulationSuspended, 0},
        {"Affichage durant les pauses demandé à 9:05:07", EventKind::PauseDisplayOn, 0},
        {"Affichage durant les pauses supprimé à 9:05:07", EventKind::PauseDisplayOff, 0},
        {"Marque 3 à 9:05:07", EventKind::Mark, 3},
        {"Marque 1234 à 09:05:07", EventKind::Mark, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const LoadedRecording recording = ReadAsRecording(RecordingFile().Line(c.line).Bytes());
        ASSERT_EQ(recording.events.size(), 1u);
        EXPECT_EQ(recording.events[0].kind, c.kind);
        EXPECT_EQ(recording.events[0].mark, c.mark);
        EXPECT_EQ(recording.events[0].seconds, At(9, 5, 7));
        EXPECT_EQ(recording.skippedCount, 0u);
    }
}

TEST(ReadRecording, AcceptsLineFeedsAloneAndTrailingBlanks) {
    const LoadedRecording recording =
        ReadAsRecording("Début pause à 9:00:00  \n48\t50\n\n48\t50 \nFin de la pause à 9:00:05\n");
    EXPECT_EQ(recording.samples.size(), 2u);
    EXPECT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.skippedCount, 0u);
    EXPECT_EQ(recording.lineCount, 5u);
}

TEST(ReadRecording, ReadsWhatEditorsMakeOfAFileLikeTheOriginal) {
    const std::string original = EveryKindOfLine();
    // Line ends of every kind in one file: CR LF, LF, CR, in turn.
    std::string mixed;
    int lineEnd = 0;
    for (size_t at = 0, end; (end = original.find("\r\n", at)) != std::string::npos; at = end + 2)
        mixed += original.substr(at, end - at) + (++lineEnd % 3 == 0 ? "\r\n"
                                                  : lineEnd % 3 == 1 ? "\n"
                                                                     : "\r");

    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
    } cases[] = {
        {"UTF-16 little-endian", Utf16Copy(original, false), FileEncoding::Utf16},
        {"UTF-16 big-endian", Utf16Copy(original, true), FileEncoding::Utf16},
        {"CR alone", Replaced(original, "\r\n", "\r"), FileEncoding::Windows1252},
        {"mixed line ends", mixed, FileEncoding::Windows1252},
        {"UTF-16 with CR alone", Utf16Copy(Replaced(original, "\r\n", "\r"), false),
         FileEncoding::Utf16},
    };
    const LoadedRecording expected = ReadAsRecording(original);
    ASSERT_EQ(expected.skipped.size(), 1u);
    EXPECT_EQ(expected.skipped[0].lineNumber, 11u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedRecording copy = ReadAsRecording(c.bytes);
        ExpectReadAlike(copy, expected);
        EXPECT_EQ(copy.encoding, c.encoding);
    }
}

TEST(ReadRecording, DecidesTheEncodingOfEachLine) {
    const std::string strayByte = "r\xE9glage";  // Windows-1252
    const std::string utf8 = Utf8(u8"réglage");
    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
        size_t skipped;
    } cases[] = {
        // A UTF-8 file in which one line kept a Windows-1252 byte: only that line is read
        // as Windows-1252, the events and marks around it as UTF-8.
        {"UTF-8 with a stray byte", Cp1252ToUtf8(EveryKindOfLine()) + strayByte + "\r\n",
         FileEncoding::Mixed, 2},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + Cp1252ToUtf8(EveryKindOfLine()),
         FileEncoding::Utf8, 1},
        // Kadrel's file with one line added by an editor in UTF-8.
        {"a UTF-8 line added", EveryKindOfLine() + utf8 + "\r\n", FileEncoding::Mixed, 2},
    };
    const LoadedRecording original = ReadAsRecording(EveryKindOfLine());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedRecording recording = ReadAsRecording(c.bytes);
        EXPECT_EQ(recording.encoding, c.encoding);
        EXPECT_EQ(recording.events.size(), original.events.size());
        EXPECT_EQ(recording.samples.size(), original.samples.size());
        ASSERT_EQ(recording.skipped.size(), c.skipped);
        EXPECT_EQ(recording.skipped[0].text, original.skipped[0].text);
        if (c.skipped == 2) {
            // Either way, the added line reads as the same Windows-1252 text.
            EXPECT_EQ(recording.skipped[1].lineNumber, original.lineCount + 1);
            EXPECT_EQ(recording.skipped[1].text, strayByte);
        }
    }
}

// A file is read in pieces: a line, a CR LF pair, a byte-order mark or a UTF-16 character
// cut between two pieces reads as if whole.
TEST(ReadRecording, ReadsAlikeWhereverThePiecesAreCut) {
    const std::string original = EveryKindOfLine();
    const std::string cutOff = original + "48\t5";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Kadrel's own", original},
        {"cut off", cutOff},
        {"UTF-16 little-endian", Utf16Copy(cutOff, false)},
        {"UTF-16 big-endian", Utf16Copy(original, true)},
        {"UTF-16 with CR alone", Utf16Copy(Replaced(original, "\r\n", "\r"), false)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + Cp1252ToUtf8(original) + "r\xE9glage\r\n"},
        {"a surrogate pair",
         Utf16Copy(original, false) + std::string("\x3D\xD8\x00\xDE\r\x00\n\x00", 8)},
        {"two bytes", "\r\n"},
    };
    for (const auto& c : cases) {
        const ReportResult whole = BuildReportPage(c.bytes, RecordingPath);
        for (const size_t pieceSize : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceSize));
            const ReadResult read = ReadRecording(BytesSource(c.bytes, pieceSize), RecordingPath);
            ASSERT_EQ(read.problem, whole.problem);
            if (!read.recording) continue;
            EXPECT_EQ(WriteReportPage(*read.recording), whole.html);
            EXPECT_EQ(Load(*read.recording).samples.size(),
                      ReadAsRecording(c.bytes).samples.size());
        }
    }
}

// A line of Kadrel's is a few dozen bytes: a longer one is kept only in part, so that a file
// without line breaks is not held whole; what it is made of still counts.
TEST(ReadRecording, KeepsOnlyTheStartOfOverlongLines) {
    const std::string samples =
        RecordingFile().NewFileHeader("14:07:33").Samples(48, 50, 2).Bytes();
    const std::string overlong(200000, 'x');
    const LoadedRecording recording = ReadAsRecording(samples + overlong + "\r\n48\t50\r\n");
    EXPECT_EQ(recording.samples.size(), 3u);
    ASSERT_EQ(recording.skippedCount, 1u);
    EXPECT_EQ(recording.skipped[0].text, overlong.substr(0, Recording::MaxSkippedTextLength));
    EXPECT_EQ(recording.skipped[0].lineNumber, 8u);
    EXPECT_EQ(recording.lineCount, 9u);

    // Only the kept part is judged: a UTF-8 character beyond it is not seen, whether the line
    // came in one piece or in many.
    const std::string lateCharacter = samples + overlong + Utf8(u8"é") + "\r\n";
    EXPECT_EQ(ReadAsRecording(lateCharacter).encoding, FileEncoding::Windows1252);
    const ReadResult inPieces = ReadRecording(BytesSource(lateCharacter, 7), RecordingPath);
    ASSERT_TRUE(inPieces.recording);
    EXPECT_EQ(inPieces.recording->encoding, FileEncoding::Windows1252);

    // Binary data far into long lines is still binary data.
    const std::string binary = std::string(100000, 'x') + '\x01' + "\n";
    const std::string binaryFile =
        samples.substr(0, samples.find("48")) + binary + binary + binary + binary;
    for (const size_t pieceSize : {size_t{7}, binaryFile.size()}) {
        const ReadResult read = ReadRecording(BytesSource(binaryFile, pieceSize), RecordingPath);
        EXPECT_FALSE(read.recording);
        EXPECT_NE(read.problem.find("binaires"), std::string::npos) << read.problem;
    }
}

TEST(ReadRecording, ResumedFile) {
    RecordingFile file;
    file.NewFileHeader("14:07:33")
        .Samples(40, 2)
        .Event("Arrêt de l'enregistrement", "14:07:50")
        .Line("")
        .Event("Reprise de l'enregistrement", "14:07:52")
        .Samples(50, 2);
    const LoadedRecording recording = ReadAsRecording(file.Bytes());
    ASSERT_EQ(recording.events.size(), 3u);
    EXPECT_EQ(recording.events[2].kind, EventKind::RecordingResumed);
    EXPECT_EQ(recording.events[2].samplesBefore, 2u);
    EXPECT_EQ(recording.samples.size(), 4u);

    // A file whose own start is a resumption (its beginning cut away) reads too.
    const LoadedRecording tail =
        ReadAsRecording(RecordingFile()
                            .Line("")
                            .Event("Reprise de l'enregistrement", "8:00:00")
                            .Samples(50, 1)
                            .Bytes());
    ASSERT_EQ(tail.events.size(), 1u);
    EXPECT_EQ(tail.events[0].kind, EventKind::RecordingResumed);
    EXPECT_EQ(tail.samples.size(), 1u);
}

TEST(ReadRecording, CutOffLastLine) {
    const std::string start = RecordingFile().NewFileHeader("14:07:33").Samples(48, 50, 2).Bytes();

    // A sample line cut short still looks like numbers: it is not trusted.
    LoadedRecording recording = ReadAsRecording(start + "48\t5");
    EXPECT_EQ(recording.samples.size(), 2u);
    ASSERT_EQ(recording.skippedCount, 1u);
    EXPECT_EQ(recording.skipped[0].lineNumber, 8u);
    EXPECT_EQ(recording.skipped[0].text, "48\t5");
    EXPECT_TRUE(recording.skipped[0].cutOff);

    recording = ReadAsRecording(start + "Marque 1 à 14:0");
    EXPECT_EQ(recording.events.size(), 1u);
    ASSERT_EQ(recording.skippedCount, 1u);
    EXPECT_TRUE(recording.skipped[0].cutOff);

    // Complete lines that only miss their line end (or its LF) are whole.
    recording = ReadAsRecording(start + "48\t50\r");
    EXPECT_EQ(recording.samples.size(), 3u);
    recording = ReadAsRecording(start + "Arrêt de l'enregistrement à 14:08:00");
    EXPECT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.skippedCount, 0u);
}

TEST(ReadRecording, FileWithOnlyAHeader) {
    const LoadedRecording recording =
        ReadAsRecording(RecordingFile().NewFileHeader("14:07:33").Bytes());
    EXPECT_TRUE(recording.samples.empty());
    EXPECT_EQ(recording.events.size(), 1u);
    EXPECT_EQ(recording.skippedCount, 0u);

    // The header's explanation lines alone, before the start line reached the disk.
    const LoadedRecording headerOnly = ReadAsRecording(
        "\r\n[ Premier nombre = FPS moyen des 10 derniers frames ]\r\n"
        "[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]\r\n");
    EXPECT_TRUE(headerOnly.samples.empty());
    EXPECT_TRUE(headerOnly.events.empty());
}

TEST(ReadRecording, CountsAndKeepsDamagedLines) {
    const char* damaged[] = {
        "48 50",
        "48\t",
        "\t50",
        "48\t50\t3",
        "48\t50\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7",  // nine frame times
        "48\t50\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7x",
        "48\t50\t16.7\t16.7\t16.7\t16,7\t16.7\t16.7\t16.7\t16.7\t16.7\t16.7",
        "10001\t50",
        "-4\t50",
        "4x\t50",
        "Marque à 14:00:00",
        "Marque 0 à 14:00:00",
        "Marque -1 à 14:00:00",
        "Début pause à 24:00:00",
        "Début pause à 14:7:00",
        "Début pause à 14:07",
        "Début pause à 14:60:00",
        "début pause à 14:07:00",
        "Début pause 14:07:00",
        "Début pause à 14:07:00 x",
        "[ pas fermé",
        "Notes du pilote : réglage AA à 4x",
    };
    RecordingFile file;
    file.NewFileHeader("14:07:33").Samples(40, 1);
    for (const char* line : damaged)
        file.Line(line);
    file.Samples(40, 1);
    const LoadedRecording recording = ReadAsRecording(file.Bytes());

    EXPECT_EQ(recording.samples.size(), 2u);
    EXPECT_EQ(recording.events.size(), 1u);
    ASSERT_EQ(recording.skippedCount, std::size(damaged));
    ASSERT_EQ(recording.skipped.size(), std::size(damaged));
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i]);
        EXPECT_EQ(recording.skipped[i].lineNumber, 7 + i);
        EXPECT_EQ(recording.skipped[i].text, damaged[i]);
        EXPECT_FALSE(recording.skipped[i].cutOff);
    }
}

TEST(ReadRecording, KeepsTheFirstSkippedLinesAndShortensLongOnes) {
    RecordingFile file;
    file.NewFileHeader("14:07:33");
    const std::string longLine(1000, 'x');
    for (int i = 0; i < 500; ++i)
        file.Line(i == 0 ? longLine : "?");
    const LoadedRecording recording = ReadAsRecording(file.Bytes());
    EXPECT_EQ(recording.skippedCount, 500u);
    ASSERT_EQ(recording.skipped.size(), Recording::MaxKeptSkippedLines);
    EXPECT_EQ(recording.skipped[0].text.size(), Recording::MaxSkippedTextLength);
    EXPECT_TRUE(recording.skipped[0].shortened);
    EXPECT_FALSE(recording.skipped[1].shortened);
}

TEST(ReadRecording, PassesMidnight) {
    RecordingFile file;
    file.Event("Début de l'enregistrement", "23:59:50")
        .Mark(1, "0:00:10")
        .Mark(2, "0:00:05")  // the clock set back a little: same day
        .Mark(3, "23:00:00")
        .Mark(4, "1:00:00");  // again past midnight
    const LoadedRecording recording = ReadAsRecording(file.Bytes());
    ASSERT_EQ(recording.events.size(), 5u);
    EXPECT_EQ(recording.events[0].seconds, At(23, 59, 50));
    EXPECT_EQ(recording.events[1].seconds, 86400 + At(0, 0, 10));
    EXPECT_EQ(recording.events[2].seconds, 86400 + At(0, 0, 5));
    EXPECT_EQ(recording.events[3].seconds, 86400 + At(23, 0, 0));
    EXPECT_EQ(recording.events[4].seconds, 2 * 86400 + At(1, 0, 0));
}

TEST(ReadRecording, ReadsAFileThatAnEditorSavedAsUtf8) {
    const std::string cp1252 = RecordingFile()
                                   .NewFileHeader("14:07:33")
                                   .Samples(40, 1)
                                   .Event("Début pause", "14:08:00")
                                   .Bytes();
    for (const std::string& bytes : {Cp1252ToUtf8(cp1252), "\xEF\xBB\xBF" + Cp1252ToUtf8(cp1252)}) {
        const LoadedRecording recording = ReadAsRecording(bytes);
        EXPECT_EQ(recording.encoding, FileEncoding::Utf8);
        EXPECT_EQ(recording.events.size(), 2u);
        EXPECT_EQ(recording.samples.size(), 1u);
        EXPECT_EQ(recording.skippedCount, 0u);
    }
}

TEST(ReadRecording, GivesAMessageForFilesThatAreNoRecording) {
    std::string binary = "MZ\x90";
    binary += std::string(3, '\0');
    for (int i = 0; i < 2000; ++i)
        binary += static_cast<char>(i * 37 % 256);

    const struct {
        std::string bytes;
        const char* words;
    } cases[] = {
        {"", "est vide"},
        {binary, "données binaires"},
        {std::string(4096, '\0'), "données binaires"},
        // A text file of another program.
        {"Bonjour,\r\nvoici mes notes de vol.\r\n", "aucune de ses lignes"},
        {"\r\n\r\n  \r\n", "aucune de ses lignes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const ReadResult result = ReadRecording(c.bytes, RecordingPath);
        EXPECT_FALSE(result.recording.has_value());
        EXPECT_NE(result.problem.find(c.words), std::string::npos) << result.problem;
        EXPECT_NE(result.problem.find("Kadrel_05.03.2009, 14h07.txt"), std::string::npos);
    }
}

TEST(ReadRecording, KeepsARecordingWithADamagedBinaryTail) {
    // After a power cut the end of a file may read as zeros.
    const std::string bytes = RecordingFile()
                                  .NewFileHeader("14:07:33")
                                  .Samples(40, 20)
                                  .Raw(std::string(512, '\0'))
                                  .Bytes();
    const LoadedRecording recording = ReadAsRecording(bytes);
    EXPECT_EQ(recording.samples.size(), 20u);
    EXPECT_EQ(recording.skippedCount, 1u);
}

TEST(RecordingName, DateFromTheFileName) {
    const struct {
        const char* path;
        std::optional<double> day;
    } cases[] = {
        {"Kadrel_05.03.2009, 14h07.txt", EncodeDate(2009, 3, 5)},
        {"C:\\Users\\x\\Desktop\\Kadrel_31.12.2010, 23h59.txt", EncodeDate(2010, 12, 31)},
        {"/tmp/Kadrel_29.02.2008, 00h00 (2).txt", EncodeDate(2008, 2, 29)},
        {"Kadrel_29.02.2009, 14h07.txt", std::nullopt},
        {"Kadrel_05.03.2009, 24h07.txt", std::nullopt},
        {"Kadrel_05.03.2009 14h07.txt", std::nullopt},
        {"Kadrel_5.3.2009, 14h07.txt", std::nullopt},
        {"vol du soir.txt", std::nullopt},
        {"Kadrel_", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RecordingDay(c.path), c.day);
    }
}

TEST(RecordingName, PagePathBesideTheRecording) {
    EXPECT_EQ(ReportPagePath("C:\\Bureau\\Kadrel_05.03.2009, 14h07.txt"),
              "C:\\Bureau\\Kadrel_05.03.2009, 14h07.html");
    EXPECT_EQ(ReportPagePath("C:\\v1.2\\vol"), "C:\\v1.2\\vol.html");
    EXPECT_EQ(ReportPagePath("/home/p/.kadrel"), "/home/p/.kadrel.html");
    EXPECT_EQ(FileNameOf("C:\\a/b\\c.txt"), "c.txt");
}

TEST(TextEncoding, RoundTripsWindows1252) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsMultiByteUtf8(utf8));
    const std::string back = Utf8ToCp1252(utf8);
    ASSERT_EQ(back.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const auto byte = static_cast<unsigned char>(all[i]);
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        EXPECT_EQ(back[i], undefined ? '?' : all[i]) << "byte " << int(byte);
    }
    EXPECT_EQ(Cp1252ToUtf8("\x80 \xE9"), Utf8(u8"€ é"));
    EXPECT_FALSE(
        IsMultiByteUtf8("D\xE9"
                        "but pause"));
    EXPECT_FALSE(IsMultiByteUtf8("plain ASCII"));
    EXPECT_FALSE(IsMultiByteUtf8("\xC0\xAF"));     // overlong
    const std::string arrow = Utf8(u8"\u2192 x");  // no such character in Windows-1252
    EXPECT_EQ(Utf8ToCp1252(arrow), "? x");
}
