// RecordingBuilder.h: recording files built for the tests, line by line, as Kadrel writes
// them: Windows-1252 texts (the sources' literals are compiled to it) and CR LF line ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "RecordingReader.h"
#include "RecordingWalks.h"
#include "TextEncoding.h"

class RecordingFile {
public:
    // From here on, the file is one whose samples carry frame times: a new file's header
    // names them, and every sample line ends with tabbedTimes (each time after its tab).
    RecordingFile& WithFrameTimes(std::string_view tabbedTimes) {
        frameTimes_ = tabbedTimes;
        return *this;
    }
    // The five lines of a new file, started at time (six with frame times).
    RecordingFile& NewFileHeader(std::string_view time) {
        Line("");
        Line("[ Premier nombre = FPS moyen des 10 derniers frames ]");
        Line("[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]");
        if (!frameTimes_.empty())
            Line("[ Nombres suivants = Durées des 10 derniers frames, en millisecondes ]");
        Line("");
        return Event("Début de l'enregistrement", time);
    }
    RecordingFile& Line(std::string_view text) {
        bytes_.append(text);
        bytes_ += "\r\n";
        return *this;
    }
    RecordingFile& Event(std::string_view text, std::string_view time) {
        return Line(std::string(text) + " à " + std::string(time));
    }
    RecordingFile& Mark(int number, std::string_view time) {
        return Event("Marque " + std::to_string(number), time);
    }
    RecordingFile& Samples(int raw, int count) { return Samples(raw, raw, count); }
    RecordingFile& Samples(int raw, int smoothed, int count) {
        const std::string line = std::to_string(raw) + "\t" + std::to_string(smoothed) + frameTimes_;
        for (int i = 0; i < count; ++i)
            Line(line);
        return *this;
    }
    // The given bytes as they are, without a line end.
    RecordingFile& Raw(std::string_view bytes) {
        bytes_.append(bytes);
        return *this;
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::string frameTimes_;
};

// The usual name of a recording started on 5 March 2009 at 14:07.
inline constexpr std::string_view RecordingPath =
    "C:\\Users\\pilote\\Bureau\\Kadrel_05.03.2009, 14h07.txt";

// UTF-8 text written in the sources (for looking into the report page).
inline std::string Utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The Windows-1252 bytes as an editor saves them in UTF-16, byte-order mark first. Every
// Windows-1252 character is one UTF-16 unit.
inline std::string Utf16Copy(std::string_view cp1252, bool bigEndian) {
    const std::string utf8 = report::Cp1252ToUtf8(cp1252);
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        unsigned unit = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (size_t i = 1; i < length; ++i)
            unit = unit << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
        at += length;
    }
    return out;
}

// The recording in bytes, which the test expects to read as one.
// Its lines and absences are kept (RecordingWalks.h).
inline LoadedRecording ReadAsRecording(const std::string& bytes,
                                       std::string_view path = RecordingPath) {
    report::ReadResult result = report::ReadRecording(bytes, path);
    EXPECT_TRUE(result.recording.has_value()) << result.problem;
    return result.recording ? Load(std::move(*result.recording)) : LoadedRecording{};
}
