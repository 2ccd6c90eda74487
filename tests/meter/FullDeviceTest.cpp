// The recording's file when the disk is full, in-process and on any machine: Wine shows
// the system's device that takes no byte as Z:\dev\full, so every write to it fails as
// on a full disk, both the write of a full buffer and the last one at closing.
#include "BufferedFile.h"
#include "win/SystemError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string fullDevice = "Z:\\dev\\full";

// The code of the SystemError that work throws, or NO_ERROR.
template <typename Work>
DWORD FailureOf(Work&& work) {
    try {
        work();
    } catch (const SystemError& failure) {
        return failure.Code();
    }
    return NO_ERROR;
}

class FullDevice : public testing::Test {
protected:
    void SetUp() override {
        // An existing file to Windows: opened, not made.
        ASSERT_TRUE(file.OpenAtEnd(fullDevice));
    }

    TBufferedFile file;
};

TEST_F(FullDevice, AFullBufferThatCannotBeWrittenIsToldAndTheFileStaysOpen) {
    // Less than a buffer stays in memory: nothing is written yet.
    EXPECT_EQ(FailureOf([&] { file.Write(std::string(TBufferedFile::BufferSize - 1, 'a')); }),
              DWORD(NO_ERROR));
    EXPECT_EQ(FailureOf([&] { file.Write("b"); }), DWORD(ERROR_DISK_FULL));
    EXPECT_TRUE(file.IsOpen());
    // The lost buffer is not tried again: the next line starts a new one.
    EXPECT_EQ(FailureOf([&] { file.Write("c"); }), DWORD(NO_ERROR));
}

TEST_F(FullDevice, TheLastBytesThatCannotBeWrittenAtClosingAreToldAndTheFileIsClosed) {
    file.Write("Arrêt de l'enregistrement à 14:07:45\r\n");
    EXPECT_EQ(FailureOf([&] { file.Close(); }), DWORD(ERROR_DISK_FULL));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FailureOf([&] { file.Close(); }), DWORD(NO_ERROR));  // once only
}

TEST_F(FullDevice, NothingBufferedClosesWithoutFailure) {
    EXPECT_EQ(FailureOf([&] { file.Close(); }), DWORD(NO_ERROR));
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
