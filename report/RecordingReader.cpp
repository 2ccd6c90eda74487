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

class LineReader {
public:
    explicit LineReader(Recording& recording) : recording_(recording) {}

    // One line without its line break; complete is false for a last line that the file cut
    // off before its line break.
    void Read(std::string_view line, bool complete) {
        ++recording_.lineCount;
        if (HasControlBytes(line)) controlBytes_ = true;
        const std::string_view asWritten = line;
        line = WithoutTrailingBlanks(line);
        if (line.empty() || recording::IsBracketedNote(line)) {
            if (recording::IsHeaderLine(line)) ++kadrelLines_;
            return;
        }
        if (const auto sample = recording::ParseSampleLine(line)) {
            // A sample line cut short still reads as numbers ("48\t5" of "48\t50"): only a
            // line that reached its line break is trusted.
            if (!complete) return Skip(asWritten, true);
            recording_.samples.push_back(*sample);
            ++kadrelLines_;
            return;
        }
        if (const auto event = recording::ParseEventLine(line)) {
            recording_.events.push_back(Event{event->kind, event->mark,
                                              clock_.Place(event->secondsOfDay),
                                              recording_.samples.size(), recording_.lineCount});
            ++kadrelLines_;
            return;
        }
        Skip(asWritten, !complete);
    }

    size_t KadrelLines() const { return kadrelLines_; }
    bool SawControlBytes() const { return controlBytes_; }

private:
    void Skip(std::string_view line, bool cutOff) {
        ++recording_.skippedCount;
        if (recording_.skipped.size() >= Recording::MaxKeptSkippedLines) return;
        recording_.skipped.push_back(SkippedLine{
            recording_.lineCount, std::string(line.substr(0, Recording::MaxSkippedTextLength)),
            cutOff, line.size() > Recording::MaxSkippedTextLength});
    }

    Recording& recording_;
    DayClock clock_;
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

}  // namespace

ReadResult ReadRecording(std::string_view bytes, std::string_view path) {
    Recording recording;
    recording.fileName = FileNameOf(path);
    recording.day = RecordingDay(path);
    const std::string name = Quoted(recording.fileName);

    if (bytes.empty())
        return Problem("Le fichier " + name +
                       " est vide : il ne contient aucune mesure. Pendant un enregistrement, "
                       "Kadrel n'écrit sur le disque que par paquets : un enregistrement qui "
                       "vient de commencer peut encore paraître vide.");

    // Kadrel writes Windows-1252; an editor may have saved the file again as UTF-16 (with its
    // byte-order mark) or as UTF-8, or added UTF-8 lines to Kadrel's.
    std::string fromUtf16;
    std::string_view text = bytes;
    const bool littleEndian = text.starts_with("\xFF\xFE");
    if (littleEndian || text.starts_with("\xFE\xFF")) {
        fromUtf16 = Utf16ToCp1252(text.substr(2), !littleEndian);
        text = fromUtf16;
        recording.encoding = FileEncoding::Utf16;
    }
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (text.starts_with(Utf8Mark)) text.remove_prefix(Utf8Mark.size());

    LineReader reader(recording);
    LineEncodings encodings;
    std::string converted;
    for (size_t at = 0; at < text.size();) {
        // CR LF as Kadrel writes, or LF alone, or CR alone, in any mixture.
        size_t end = text.find_first_of("\r\n", at);
        const bool complete = end != std::string_view::npos;
        if (!complete) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (complete && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;

        if (recording.encoding != FileEncoding::Utf16 && encodings.IsUtf8(line)) {
            converted = Utf8ToCp1252(line);
            line = converted;
        }
        reader.Read(line, complete);
    }
    if (recording.encoding != FileEncoding::Utf16) recording.encoding = encodings.Verdict();

    const bool binary = reader.SawControlBytes() && recording.skippedCount > reader.KadrelLines();
    if (binary)
        return Problem("Le fichier " + name +
                       " n'est pas un enregistrement de Kadrel : il ne contient pas du texte "
                       "mais des données binaires.");
    if (reader.KadrelLines() == 0)
        return Problem("Le fichier " + name +
                       " n'est pas un enregistrement de Kadrel : aucune de ses lignes n'est "
                       "une mesure ou un événement écrit par Kadrel.");
    recording.absences = FindAbsences(recording);
    return ReadResult{std::move(recording), {}};
}

}  // namespace report
