// Reading a recording line by line, each line's encoding decided on its own. Times in the lines are
// times of day: a time far earlier than the one before means the recording went past midnight.
#include "RecordingReader.h"

#include <algorithm>

#include "Absences.h"
#include "RecordingName.h"
#include "TextEncoding.h"

namespace report {
namespace {

constexpr int64_t SecondsPerDay = 86400;
// No line of Kadrel's comes near this; a longer line is kept only this far (it is never
// read as one of Kadrel's, and only its start is shown), so that a file without line breaks
// is not held whole.
constexpr size_t LongestKeptLine = 64 * 1024;

// Places times of day on a running clock. A time more than half a day before the previous
// one is taken for the next day; a smaller step back is the clock being set back (a change
// to winter time, a synchronisation) and stays on the same day.
class DayClock {
public:
    int64_t Place(int32_t secondsOfDay) {
        int64_t t = dayStart_ + secondsOfDay;
        if (placedAny_ && t < last_ - SecondsPerDay / 2) {
            dayStart_ += SecondsPerDay;
            t += SecondsPerDay;
        }
        placedAny_ = true;
        last_ = t;
        return t;
    }

private:
    int64_t dayStart_ = 0;
    bool placedAny_ = false;
    int64_t last_ = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool HasControlBytes(std::string_view line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return true;
    }
    return false;
}

// Between French quotes, with no-break spaces inside them.
std::string Quoted(const std::string& fileName) { return "«\xA0" + fileName + "\xA0»"; }

ReadResult Problem(const std::string& text) { return ReadResult{std::nullopt, text}; }

// One line at a time: told apart as Kadrel's samples, events and notes, or skipped.
class LineReader {
public:
    // facts: where the first read counts and keeps the skipped lines; null on later reads.
    LineReader(RecordingLines& lines, Recording* facts) : lines_(lines), facts_(facts) {}

    // One line without its line break; complete is false for a last line that the file cut
    // off before its line break.
    void Read(std::string_view line, bool complete) {
        ++lineCount_;
        if (HasControlBytes(line)) controlBytes_ = true;
        const std::string_view asWritten = line;
        line = WithoutTrailingBlanks(line);
        if (line.empty() || recording::IsBracketedNote(line)) {
            if (recording::IsHeaderLine(line)) ++kadrelLines_;
            return;
        }
        if (const auto sample = recording::ParseSampleLineWithFrameTimes(line)) {
            // A sample line cut short still reads as numbers ("48\t5" of "48\t50", "48\t50"
            // of a line with frame times): only a line that reached its line break is trusted.
            // The figures are the two numbers'; the frame times go to the readers that ask.
            if (!complete) return Skip(asWritten, true);
            if (sample->frameTimes) lines_.OnFrameTimes(*sample->frameTimes);
            lines_.OnSample(sample->sample);
            ++samples_;
            ++kadrelLines_;
            return;
        }
        if (const auto event = recording::ParseEventLine(line)) {
            lines_.OnEvent(Event{event->kind, event->mark, clock_.Place(event->secondsOfDay),
                                 samples_, lineCount_, events_++});
            ++kadrelLines_;
            return;
        }
        Skip(asWritten, !complete);
    }

    size_t LineCount() const { return lineCount_; }
    size_t KadrelLines() const { return kadrelLines_; }
    bool SawControlBytes() const { return controlBytes_; }

private:
    void Skip(std::string_view line, bool cutOff) {
        if (!facts_) return;
        ++facts_->skippedCount;
        if (facts_->skipped.size() >= Recording::MaxKeptSkippedLines) return;
        facts_->skipped.push_back(
            SkippedLine{lineCount_, std::string(line.substr(0, Recording::MaxSkippedTextLength)),
                        cutOff, line.size() > Recording::MaxSkippedTextLength});
    }

    RecordingLines& lines_;
    Recording* const facts_;
    DayClock clock_;
    size_t lineCount_ = 0;
    size_t samples_ = 0;
    size_t events_ = 0;
    size_t kadrelLines_ = 0;
    bool controlBytes_ = false;
};

// The encoding of each line on its own: a line that is well-formed UTF-8 with a character
// beyond ASCII is UTF-8, any other Windows-1252 (one stray byte spoils only its own line).
class LineEncodings {
public:
    bool IsUtf8(std::string_view line) {
        const bool ascii = std::all_of(line.begin(), line.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) return false;
        const bool utf8 = IsMultiByteUtf8(line);
        ++(utf8 ? utf8Lines_ : cp1252Lines_);
        return utf8;
    }
    FileEncoding Verdict() const {
        if (utf8Lines_ == 0) return FileEncoding::Windows1252;
        return cp1252Lines_ == 0 ? FileEncoding::Utf8 : FileEncoding::Mixed;
    }

private:
    size_t utf8Lines_ = 0;
    size_t cp1252Lines_ = 0;
};

// Cuts the file's bytes, as they come in pieces, into lines of Windows-1252 text for the
// line reader. Kadrel writes Windows-1252; an editor may have saved the file again as UTF-16
// (with its byte-order mark) or as UTF-8, or added UTF-8 lines to Kadrel's. Lines end with
// CR LF as Kadrel writes, or LF alone, or CR alone, in any mixture.
class TextLines {
public:
    explicit TextLines(LineReader& reader) : reader_(reader) {}

    void Feed(std::string_view piece) {
        if (!started_) {
            // The byte-order mark decides how the rest reads: wait for its three bytes.
            head_ += piece;
            if (head_.size() < 3) return;
            Start();
            return;
        }
        Decode(piece, false);
    }

    void Finish() {
        if (!started_) Start();
        Decode({}, true);
        if (!line_.empty() || lineCutShort_) EndLine(false);
    }

    bool IsUtf16() const { return utf16_; }
    FileEncoding Utf8Verdict() const { return encodings_.Verdict(); }
    // Control bytes in the part of an overlong line that was not kept.
    bool DroppedControlBytes() const { return droppedControlBytes_; }

private:
    void Start() {
        started_ = true;
        std::string head = std::move(head_);
        std::string_view text = head;
        const bool littleEndian = text.starts_with("\xFF\xFE");
        if (littleEndian || text.starts_with("\xFE\xFF")) {
            utf16_ = true;
            bigEndian_ = !littleEndian;
            text.remove_prefix(2);
        } else if (constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
                   text.starts_with(Utf8Mark)) {
            text.remove_prefix(Utf8Mark.size());
        }
        Decode(text, false);
    }

    void Decode(std::string_view piece, bool last) {
        if (!utf16_) return Split(piece);
        std::string bytes = std::move(utf16Rest_);
        bytes += piece;
        converted_.clear();
        const size_t used = AppendUtf16AsCp1252(bytes, bigEndian_, last, converted_);
        utf16Rest_.assign(bytes, used);
        Split(converted_);
    }

    void Split(std::string_view text) {
        if (text.empty()) return;
        size_t at = 0;
        if (afterCarriageReturn_ && text.front() == '\n') at = 1;  // the LF of a CR LF
        afterCarriageReturn_ = false;
        while (at < text.size()) {
            const size_t end = text.find_first_of("\r\n", at);
            if (end == std::string_view::npos) return Keep(text.substr(at));
            const std::string_view part = text.substr(at, end - at);
            at = end + 1;
            if (text[end] == '\r') {
                if (at == text.size())
                    afterCarriageReturn_ = true;
                else if (text[at] == '\n')
                    ++at;
            }
            if (line_.empty() && !lineCutShort_) {
                // Whole within the piece: read where it lies, as far as it would be kept.
                if (part.size() > LongestKeptLine && HasControlBytes(part.substr(LongestKeptLine)))
                    droppedControlBytes_ = true;
                Line(part.substr(0, LongestKeptLine), true);
            } else {
                Keep(part);
                EndLine(true);
            }
        }
    }

    // A part of a line that the next piece may go on with.
    void Keep(std::string_view part) {
        const size_t room = LongestKeptLine - std::min(LongestKeptLine, line_.size());
        line_ += part.substr(0, room);
        if (part.size() > room) {
            lineCutShort_ = true;
            if (HasControlBytes(part.substr(room))) droppedControlBytes_ = true;
        }
    }

    void EndLine(bool complete) {
        Line(line_, complete);
        line_.clear();
        lineCutShort_ = false;
    }

    void Line(std::string_view line, bool complete) {
        if (!utf16_ && encodings_.IsUtf8(line)) {
            utf8Line_ = Utf8ToCp1252(line);
            line = utf8Line_;
        }
        reader_.Read(line, complete);
    }

    LineReader& reader_;
    LineEncodings encodings_;
    bool started_ = false;
    std::string head_;
    bool utf16_ = false;
    bool bigEndian_ = false;
    std::string utf16Rest_;
    std::string converted_;
    std::string line_;  // a line begun in an earlier piece
    bool lineCutShort_ = false;
    bool afterCarriageReturn_ = false;
    bool droppedControlBytes_ = false;
    std::string utf8Line_;
};

// What the first read keeps: counts, the first and last event lines, and for each event
// line the clock floor of the samples after it (known at the line after them).
class Facts final : public RecordingLines {
public:
    explicit Facts(Recording& recording) : recording_(recording) {}

    void OnSample(const Sample&) override { ++recording_.sampleCount; }
    void OnFrameTimes(const recording::FrameTimes&) override {
        ++recording_.frameTimedSampleCount;
    }
    void OnEvent(const Event& event) override {
        ++recording_.eventCount;
        if (event.kind == EventKind::Mark) ++recording_.markCount;
        if (event.kind == EventKind::PauseStarted) ++recording_.pauseCount;
        if (event.kind == EventKind::Disconnected) ++recording_.disconnectionCount;
        if (!recording_.firstEvent) recording_.firstEvent = event;
        if (recording_.lastEvent)
            recording_.clockFloors.back() =
                ClockFloor(event.seconds - recording_.lastEvent->seconds);
        recording_.clockFloors.push_back(ClockFloor(std::nullopt));
        recording_.lastEvent = event;
    }

private:
    Recording& recording_;
};

}  // namespace

ReadResult ReadRecording(std::shared_ptr<const RecordingSource> source, std::string_view path) {
    Recording recording;
    recording.fileName = FileNameOf(path);
    recording.day = RecordingDay(path);
    recording.source = std::move(source);
    const std::string name = Quoted(recording.fileName);

    Facts facts(recording);
    LineReader reader(facts, &recording);
    TextLines text(reader);
    bool empty = true;
    recording.source->Read([&](std::string_view piece) {
        empty = empty && piece.empty();
        text.Feed(piece);
    });
    if (empty)
        return Problem("Le fichier " + name +
                       " est vide : il ne contient aucune mesure. Pendant un enregistrement, "
                       "Kadrel n'écrit sur le disque que par paquets : un enregistrement qui "
                       "vient de commencer peut encore paraître vide.");
    text.Finish();
    recording.lineCount = reader.LineCount();
    recording.encoding = text.IsUtf16() ? FileEncoding::Utf16 : text.Utf8Verdict();
    recording.clockFloors.shrink_to_fit();

    const bool controlBytes = reader.SawControlBytes() || text.DroppedControlBytes();
    const bool binary = controlBytes && recording.skippedCount > reader.KadrelLines();
    if (binary)
        return Problem("Le fichier " + name +
                       " n'est pas un enregistrement de Kadrel : il ne contient pas du texte "
                       "mais des données binaires.");
    if (reader.KadrelLines() == 0)
        return Problem("Le fichier " + name +
                       " n'est pas un enregistrement de Kadrel : aucune de ses lignes n'est "
                       "une mesure ou un événement écrit par Kadrel.");
    return ReadResult{std::move(recording), {}};
}

ReadResult ReadRecording(std::string_view bytes, std::string_view path) {
    return ReadRecording(BytesSource(std::string(bytes)), path);
}

void ReadLines(const Recording& recording, RecordingLines& lines) {
    LineReader reader(lines, nullptr);
    TextLines text(reader);
    recording.source->Read([&](std::string_view piece) { text.Feed(piece); });
    text.Finish();
}

}  // namespace report
