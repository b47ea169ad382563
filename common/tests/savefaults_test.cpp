// SPDX-License-Identifier: GPL-3.0-or-later
// Saves where the system answers otherwise than the test machine's own file systems do: this
// program defines the calls a save makes (its own definitions come before the C library's), and
// they fail on demand, else pass straight to the kernel.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/core/textfile.h"
#include "tests/support/testdir.h"

namespace {
std::atomic<int> flockError{0};      // what flock answers; 0: the kernel's answer
std::atomic<int> linkatError{0};     // the same for linkat
std::atomic<int> linkatRefusals{0};  // linkat calls answered with linkatError
std::atomic<bool> closeFails{false};
}  // namespace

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
