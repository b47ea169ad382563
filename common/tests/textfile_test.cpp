#include "common/core/textfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "common/core/lastkey.h"
#include "tests/support/testdir.h"

using namespace common;
using testing_support::TestDir;

TEST(Cp1250, HungarianLettersRoundTrip) {
    const std::string text = "őŐűŰáé";
    std::string bytes = toCp1250(text);
    EXPECT_EQ(bytes, "\xF5\xD5\xFB\xDB\xE1\xE9");
    EXPECT_EQ(fromCp1250(bytes), text);
}

TEST(Cp1250, EveryByteReadsAndWritesBackUnchanged) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toCp1250(fromCp1250(all)), all);
    EXPECT_EQ(toCp1250("日"), "?");
}

TEST(TextFile, SavesCp1250WithCrLfAndReadsItBack) {
    TestDir dir;
    ASSERT_TRUE(saveTextLines(dir.file("a.txt"), {"első sor", "", "003:H 017:V "}));
    EXPECT_EQ(dir.readBytes("a.txt"), "els\xF5 sor\r\n\r\n003:H 017:V \r\n");
    EXPECT_EQ(readTextFile(dir.file("a.txt")), "első sor\r\n\r\n003:H 017:V \r\n");
    EXPECT_FALSE(readTextFile(dir.file("missing.txt")));
}

TEST(TextFile, AFailedSaveLeavesTheOldFileIntact) {
    TestDir dir;
    ASSERT_TRUE(saveTextLines(dir.file("key.txt"), {"old"}));
    // The file system refuses to grow a file past 1 KiB, as a full disk would.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {1024, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<std::string> big(1000, std::string(40, 'x'));
    bool saved = saveTextLines(dir.file("key.txt"), big);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.readBytes("key.txt"), "old\r\n");
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(TextFile, SaveIntoAMissingFolderFails) {
    TestDir dir;
    EXPECT_FALSE(saveTextLines(dir.file("no/such/folder/key.txt"), {"x"}));
}

TEST(TextFile, FindsFilesWithoutRegardToLetterCase) {
    TestDir dir;
    dir.writeBytes("xx.bmp", "a");
    dir.writeBytes("Ball1.BMP", "b");
    EXPECT_EQ(findFileNoCase(dir.path(), "XX.BMP"), dir.file("xx.bmp"));
    EXPECT_EQ(findFileNoCase(dir.path(), "ball1.bmp"), dir.file("Ball1.BMP"));
    EXPECT_FALSE(findFileNoCase(dir.path(), "xxz.bmp"));
}

TEST(LastKeyPointer, HoldsTheLastSavedKeyPath) {
    TestDir dir;
    EXPECT_FALSE(readLastKeyPointer(dir.path()));
    ASSERT_TRUE(writeLastKeyPointer(dir.path(), "/home/jatekos/kulcsok/ötös.txt"));
    EXPECT_EQ(dir.readBytes("filenev.txt"), "/home/jatekos/kulcsok/\xF6t\xF6s.txt\r\n");
    EXPECT_EQ(readLastKeyPointer(dir.path()), "/home/jatekos/kulcsok/ötös.txt");
}
