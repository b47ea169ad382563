// SPDX-License-Identifier: GPL-3.0-or-later
#include "numkey/core/keyload.h"

#include <gtest/gtest.h>

#include "common/core/textfile.h"
#include "numkey/core/generator.h"
#include "tests/support/testdir.h"

using namespace numkey;

TEST(KeyLoad, RowsChosenNumbersAndGameType) {
    auto load = readKeyRows(" 05 12 33 47 81 \r\n 01 02 03 04 05 \r\n1, 2\r\n");
    EXPECT_FALSE(load.tooMany);
    EXPECT_EQ(load.rows, (std::vector<std::string>{"05 12 33 47 81", "01 02 03 04 05", "1", "2"}));
    Selection s;
    s.chosen[70] = 1;
    std::vector<std::string> rows = {"01 02 03 04 05", "05 12 33 47 81"};
    EXPECT_EQ(rebuildChosen(s, rows, 3), 5);
    EXPECT_EQ(s.chosenCount, 9);
    EXPECT_EQ(s.chosen[70], 0);
    EXPECT_EQ(s.chosen[81], 1);
    EXPECT_EQ(rebuildChosen(s, {}, 3), 3);

    // Hand-edited slots of 0 or above 90 are skipped.
    EXPECT_EQ(rebuildChosen(s, {"00 95 07"}, 3), 3);
    EXPECT_EQ(s.chosenCount, 1);
    EXPECT_EQ(s.chosen[7], 1);
    const struct {
        const char* row;
        int count;
    } counts[] = {
        {"05 12 33 47 81", 5}, {"05 12 33 47 81 ", 5}, {" 05 12 33 47 81 ", 6}, {"1", 1}, {"", 0},
        {"01 02", 2}};
    for (const auto& c : counts) EXPECT_EQ(rowNumberCount(c.row), c.count) << c.row;
}

TEST(KeyLoad, APageTakesAtMost32736Rows) {
    std::string text;
    for (int i = 0; i < 32737; ++i) text += "01 02 03 \r\n";
    auto load = readKeyRows(text);
    EXPECT_TRUE(load.tooMany);
    EXPECT_EQ(load.rows.size(), kPageRows);
    text.resize(text.size() - 11);
    EXPECT_FALSE(readKeyRows(text).tooMany);
}

TEST(KeyLoad, KeyAndListFilesKeepLinesOf64KB) {
    testing_support::TestDir dir;
    dir.writeBytes("k.txt", "01 02\r\n" + std::string(std::size_t{1} << 20, '7') + "\r\n03\r\n");
    for (const auto& limit : {keyFileLimit(), listFileLimit()}) {
        auto text = common::readTextFile(dir.file("k.txt"), limit);
        ASSERT_TRUE(text);
        auto load = readKeyRows(*text);
        ASSERT_EQ(load.rows.size(), 2u);
        EXPECT_EQ(load.rows[1], std::string(std::size_t{64} << 10, '7'));
    }
}
