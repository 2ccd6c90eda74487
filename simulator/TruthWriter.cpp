// TruthWriter.cpp: the truth file. A text file, one fact per line, written as it happens
// (each line flushed, so it may be read while the simulator runs). Fields are separated by
// one tab; lines starting with '#' are comments. Times (MS) are the local time of day in
// milliseconds since midnight, three decimals, from the most precise system clock (see
// TimeOfDay.h); frames are numbered from 1, clients from 1 in order of connection.
//
//   frame  FRAME  MS                              a visual frame ended, before its data
//                                                 records went out: a frame lasts from the
//                                                 frame before's MS to its own (left out
//                                                 with --truth-without-frames)
//   data   FRAME  MS  CLIENT  REQUEST  DEFINE     a data record of that frame went to the client
//   client MS  CLIENT  connected|gone             a client connected to the pipe, or left
//   call   MS  CLIENT  PACKET  NAME  ARGUMENTS... a call received from a client, with its
//                                                 arguments as received (one field each)
//
// The call names are Open, SubscribeToSystemEvent, AddToDataDefinition,
// RequestDataOnSimObject and FlightSave; the arguments follow their parameter order.
#include "TruthWriter.h"

#include <cstdarg>

namespace standin {

TruthWriter::~TruthWriter() {
    if (file_) std::fclose(file_);
}

bool TruthWriter::Open(const std::string& path, bool frameLines) {
    std::lock_guard lock(mutex_);
    frameLines_ = frameLines;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    std::fputs(
        "# Simulateur factice: frame, data, client and call lines; "
        "times in ms since local midnight\n",
        file_);
    std::fflush(file_);
    return true;
}

void TruthWriter::Line(const char* format, ...) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file_, format, arguments);
    va_end(arguments);
    std::fflush(file_);
}

void TruthWriter::Frame(std::uint64_t frame, double ms) {
    if (!frameLines_) return;
    Line("frame\t%llu\t%.3f\n", static_cast<unsigned long long>(frame), ms);
}

void TruthWriter::Data(std::uint64_t frame, double ms, unsigned client, DWORD requestId,
                       DWORD defineId) {
    Line("data\t%llu\t%.3f\t%u\t%lu\t%lu\n", static_cast<unsigned long long>(frame), ms, client,
         static_cast<unsigned long>(requestId), static_cast<unsigned long>(defineId));
}

void TruthWriter::Client(double ms, unsigned client, bool connected) {
    Line("client\t%.3f\t%u\t%s\n", ms, client, connected ? "connected" : "gone");
}

void TruthWriter::Call(double ms, unsigned client, DWORD packetId,
                       const std::string& whatAndArguments) {
    Line("call\t%.3f\t%u\t%lu\t%s\n", ms, client, static_cast<unsigned long>(packetId),
         whatAndArguments.c_str());
}

}  // namespace standin
