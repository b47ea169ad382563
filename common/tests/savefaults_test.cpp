// SPDX-License-Identifier: GPL-3.0-or-later
// Saves where the system answers otherwise than the test machine's own file systems do: this
// program defines the calls a save makes (its own definitions come before the C library's), and
// they fail on demand, else pass straight to the kernel.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/core/programdir.h"
#include "common/core/textfile.h"
#include "tests/support/testdir.h"

namespace {
std::atomic<int> flockError{0};      // what flock answers; 0: the kernel's answer
std::atomic<int> linkatError{0};     // the same for linkat
std::atomic<int> linkatRefusals{0};  // linkat calls answered with linkatError
std::atomic<bool> closeFails{false};
// Bytes the disk still takes; below zero: no limit. Past it, writes answer that the disk is full.
std::atomic<long> diskRoom{-1};

// How many of `count` bytes may go to disk now; -1 with errno set when none may.
long roomFor(std::size_t count) {
    const long room = diskRoom.load();
    if (room < 0) return static_cast<long>(count);
    if (room == 0 && count > 0) {
        errno = ENOSPC;
        return -1;
    }
    const long taken = std::min(room, static_cast<long>(count));
    diskRoom -= taken;
    return taken;
}
}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
    const long room = roomFor(count);
    if (room < 0) return -1;
    return ::syscall(SYS_write, fd, bytes, static_cast<std::size_t>(room));
}

extern "C" ssize_t sendfile(int to, int from, off_t* offset, std::size_t count) noexcept {
    const long room = roomFor(count);
    if (room < 0) return -1;
    return ::syscall(SYS_sendfile, to, from, offset, static_cast<std::size_t>(room));
}

extern "C" int flock(int fd, int operation) noexcept {
    if (const int error = flockError.load()) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to,
                      int flags) noexcept {
    if (const int error = linkatError.load()) {
        ++linkatRefusals;
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, fromDir, from, toDir, to, flags));
}

// Closes, and answers an input/output error (as a network file system may) when asked to.
extern "C" int close(int fd) {
    const auto closed = ::syscall(SYS_close, fd);
    if (closed == 0 && closeFails.load()) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(closed);
}

using namespace common;
using testing_support::filesOf;
using testing_support::TestDir;
using testing_support::unnamedFilesWork;

namespace {

// Each case runs with the unnamed temporary file and with the named one.
class SaveFaults : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam() && !unnamedFilesWork())
            GTEST_SKIP() << "the test folder's file system has no unnamed files";
        useUnnamedTemporaries(GetParam());
    }
    void TearDown() override {
        flockError = 0;
        linkatError = 0;
        closeFails = false;
        useUnnamedTemporaries(true);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(TextFile, SaveFaults, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

// A file system without locks (the answers such file systems give) takes saves unlocked; what
// looks like a killed save's temporary file is then left alone, as a live save's could not be
// told from it.
TEST_P(SaveFaults, AFileSystemWithoutLocksTakesSavesAndLeavesOtherTemporaries) {
    for (int error : {ENOLCK, EOPNOTSUPP, EINVAL}) {
        TestDir dir;
        dir.writeBytes("tipp.txt", "old");
        dir.writeBytes(".tipp.txt.mentes4711", "maybe a live save's");
        flockError = error;
        EXPECT_TRUE(saveTextLines(dir.file("tipp.txt"), {"1,0,1"})) << std::strerror(error);
        EXPECT_TRUE(saveTextLines(dir.file("uj.txt"), {"2"})) << std::strerror(error);
        flockError = 0;
        EXPECT_EQ(dir.readBytes("tipp.txt"), "1,0,1\r\n") << std::strerror(error);
        EXPECT_EQ(dir.readBytes("uj.txt"), "2\r\n") << std::strerror(error);
        EXPECT_EQ(filesOf(dir.path()),
                  (std::vector<std::string>{".tipp.txt.mentes4711", "tipp.txt", "uj.txt"}))
            << std::strerror(error);
    }
}

// A lock that fails otherwise refuses the save, and the temporary file it made goes again.
TEST_P(SaveFaults, ALockThatFailsRefusesTheSaveAndLeavesNothing) {
    TestDir dir;
    dir.writeBytes("tipp.txt", "old");
    flockError = EBADF;
    EXPECT_FALSE(saveTextLines(dir.file("tipp.txt"), {"1,0,1"}));
    flockError = 0;
    EXPECT_EQ(dir.readBytes("tipp.txt"), "old");
    EXPECT_EQ(filesOf(dir.path()), std::vector<std::string>{"tipp.txt"});
}

// A folder that refuses to give the unnamed file a name gets the bytes through a named
// temporary file, which takes the old file's mode too. Only an unnamed temporary file is ever
// given a name by a link.
TEST(UnnamedSaveFaults, AFolderThatWillNotNameTheUnnamedFileGetsANamedOne) {
    if (!unnamedFilesWork()) GTEST_SKIP() << "the test folder's file system has no unnamed files";
    useUnnamedTemporaries(true);
    struct LinksAgain {
        ~LinksAgain() { linkatError = 0; }
    } linksAgain;
    for (int error : {EPERM, EXDEV, ENOENT, EOPNOTSUPP}) {
        TestDir dir;
        dir.writeBytes("tipp.txt", "old");
        ASSERT_EQ(::chmod(dir.file("tipp.txt").c_str(), 0640), 0);
        linkatError = error;
        linkatRefusals = 0;
        const std::vector<std::string> lines(20000, "01 02 03 04 05 ");
        EXPECT_TRUE(saveTextLines(dir.file("tipp.txt"), lines)) << std::strerror(error);
        linkatError = 0;
        EXPECT_GT(linkatRefusals.load(), 0) << std::strerror(error);
        std::string expected;
        for (const auto& line : lines) expected += line + "\r\n";
        EXPECT_EQ(dir.readBytes("tipp.txt"), expected) << std::strerror(error);
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("tipp.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << std::strerror(error);
        EXPECT_EQ(filesOf(dir.path()), std::vector<std::string>{"tipp.txt"})
            << std::strerror(error);
    }
}

// Once the file is on disk and in place, an error on closing it does not make the save a
// failure: the new file is there.
TEST_P(SaveFaults, AnErrorOnClosingASavedFileIsNoFailedSave) {
    TestDir dir;
    dir.writeBytes("tipp.txt", "old");
    FileSave save(dir.file("tipp.txt"));
    ASSERT_TRUE(save.write("1,0,1\r\n"));
    closeFails = true;
    const bool saved = save.commit();
    closeFails = false;
    EXPECT_TRUE(saved);
    EXPECT_EQ(dir.readBytes("tipp.txt"), "1,0,1\r\n");
    EXPECT_EQ(filesOf(dir.path()), std::vector<std::string>{"tipp.txt"});
}

// A first start whose disk fills up halfway through the samples leaves each sample in the
// user's folder whole or not at all: a cut one would pass for the player's own file at every
// later start. The next start copies what is missing.
TEST(SampleCopyFaults, ADiskFullHalfwayLeavesEachSampleWholeOrAbsent) {
    TestDir dir;
    const auto exe = dir.file("lib"), user = dir.file("home");
    std::filesystem::create_directories(exe);
    dir.writeBytes("lib/kulcs-telepitve", "");
    const std::vector<std::string> samples = {"azonosito.txt", "reszlet.txt", "velunda.dat"};
    for (std::size_t i = 0; i < samples.size(); ++i)
        dir.writeBytes("lib/" + samples[i], std::string(40000, static_cast<char>('a' + i)));
    auto expectWhole = [&](const std::string& name) {
        const std::string copy = dir.readBytes("home/" + name),
                          sample = dir.readBytes("lib/" + name);
        EXPECT_TRUE(copy == sample)
            << name << ": " << copy.size() << " of " << sample.size() << " bytes";
    };
    diskRoom = 50000;
    const auto first = programDirectory(exe, user);
    diskRoom = -1;
    EXPECT_EQ(first, user);
    const auto copied = filesOf(user);
    EXPECT_LT(copied.size(), samples.size());
    for (const auto& name : copied) expectWhole(name);

    EXPECT_EQ(programDirectory(exe, user), user);
    EXPECT_EQ(filesOf(user), samples);
    for (const auto& name : samples) expectWhole(name);
}
