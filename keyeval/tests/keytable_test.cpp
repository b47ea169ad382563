// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/core/keytable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/testdir.h"

using namespace keyeval;

namespace {
KeyTable tableOf(std::initializer_list<std::vector<const char*>> rows) {
    KeyTable t;
    int r = 1;
    for (const auto& row : rows) {
        int c = 1;
        for (const char* cell : row) t.setCell(r, c++, cell);
        ++r;
    }
    return t;
}
}  // namespace

TEST(KeyTableSave, RowChecksOfBothSaves) {
    const struct {
        std::vector<const char*> row;
        bool orderOff;
        bool saveError, closeError;
    } cases[] = {
        {{"05", "12", "33"}, false, false, false},
        {{"05", "", "12"}, false, true, true},  // a gap loses the 12
        {{"05", "", "12"}, true, true, true},   // also without the order check
        {{"30", "20"}, false, true, true},
        {{"30", "20"}, true, false, false},  // order check off: saved as it is
        {{"30", "95"}, true, true, true},    // above 90, checked or not
        {{"30", "30"}, false, true, true},
        {{"05"}, false, false, false},
        // Found by fuzzing: a loaded "-10-1" was saved as "-10 -01 ", which reads back as
        // -10, 0, 1.
        {{"-10", "-01"}, true, true, true},
        {{"00", "05"}, false, false, false},
    };
    for (const auto& c : cases) {
        KeyTable t = tableOf({{"01", "02"}, c.row});
        auto save = firstRowInError(t, SaveKind::Save, c.orderOff);
        auto close = firstRowInError(t, SaveKind::SaveAndClose, c.orderOff);
        EXPECT_EQ(save.has_value(), c.saveError) << c.row[0] << " " << c.orderOff;
        EXPECT_EQ(close.has_value(), c.closeError) << c.row[0] << " " << c.orderOff;
        if (save) {
            EXPECT_EQ(*save, 2);
        }
    }
    EXPECT_EQ(rowErrorMessage(5), "Hiba a 5 sorban");
    // An empty row cuts nothing: the rows below it are saved, so they are checked too.
    for (auto kind : {SaveKind::Save, SaveKind::SaveAndClose}) {
        EXPECT_EQ(firstRowInError(tableOf({{"01"}, {""}, {"30", "20"}}), kind, false), 3);
        EXPECT_EQ(firstRowInError(tableOf({{"01"}, {}, {}, {"", "7"}}), kind, true), 4);
        KeyTable last;
        last.setCell(999, 2, "5");
        EXPECT_EQ(firstRowInError(last, kind, true), 999);
    }
}

TEST(KeyTableSave, LinesOfTwoDigitNumbersUpToTheFirstEmptyCell) {
    KeyTable t = tableOf({{"1", "5", "12", "33", "45"}, {"07"}, {}, {}, {"9", "10"}});
    t.setCell(999, 1, "88");
    EXPECT_EQ(keyFileLines(t),
              (std::vector<std::string>{"01 05 12 33 45 ", "07 ", "09 10 ", "88 "}));
}

TEST(KeyTableLoad, StopsAtANumberAbove90AndKeepsWhatCameBefore) {
    KeyTable t;
    t.setCell(5, 5, "77");
    auto stop = loadKeyText(" 01 05 12 33 45 \r\n02 07\r\n03 04 91 80\r\n05 06\r\n", t).stop;
    ASSERT_TRUE(stop);
    EXPECT_EQ(loadStopMessage(*stop), "90-nél nagyobb szám van a kulcsban !\r03 04 91 80");
    EXPECT_EQ(t.cell(1, 1), "01");
    EXPECT_EQ(t.cell(1, 5), "45");
    EXPECT_EQ(t.cell(2, 2), "07");
    EXPECT_EQ(t.cell(3, 2), "04");
    EXPECT_EQ(t.cell(3, 3), "");
    EXPECT_EQ(t.cell(4, 1), "");
    EXPECT_EQ(t.cell(5, 5), "");  // the table was emptied first
}

TEST(KeyTableLoad, WhatDoesNotFitTheTableIsSkippedAndTold) {
    const std::string twelve = "01 02 03 04 05 06 07 08 09 10 11 12 \r\n";
    const std::string ten = "01 02 03 04 05 06 07 08 09 10 \r\n";
    std::string rows999, longRow;
    for (int i = 1; i <= 999; ++i) rows999 += ten;
    for (int i = 0; i < 80000; ++i) longRow += "01 ";
    const struct {
        const char* name;
        std::string text;
        bool notAllFits;
        int rows;  // rows in the table
    } cases[] = {
        {"999 rows of ten", rows999, false, 999},
        {"999 rows and empty lines after them", rows999 + "\r\n\r\n", false, 999},
        {"a 1000th row", rows999 + "01 \r\n", true, 999},
        {"twelve numbers", ten + twelve + ten, true, 3},
        // A line longer than any key row is cut, and the next lines load.
        {"a line of 240 000 characters", ten + longRow + "\r\n" + ten + "05 06 \r\n", true, 4},
        {"a long line of blanks", std::string(100000, ' ') + "\r\n07 \r\n", true, 2},
    };
    for (const auto& c : cases) {
        testing_support::TestDir dir;
        dir.writeBytes("k.txt", c.text);
        KeyTable t;
        auto load = loadKeyFile(dir.file("k.txt"), t);
        ASSERT_TRUE(load) << c.name;
        EXPECT_FALSE(load->stop) << c.name;
        EXPECT_EQ(load->notAllFits, c.notAllFits) << c.name;
        EXPECT_EQ(t.lastUsedRow(), c.rows) << c.name;
        EXPECT_EQ(t.cell(c.rows, 2), c.rows == 2 ? "" : c.rows == 4 ? "06" : "02") << c.name;
        EXPECT_EQ(t.cell(1000, 1), "") << c.name;
        EXPECT_EQ(t.cell(2, 11), "") << c.name;
        if (c.text.size() < 100000) {
            KeyTable fromText;
            EXPECT_EQ(loadKeyText(c.text, fromText).notAllFits, c.notAllFits) << c.name;
            for (int r = 1; r <= kTableRows; ++r)
                for (int col = 1; col <= kTableCols; ++col)
                    ASSERT_EQ(fromText.cell(r, col), t.cell(r, col)) << c.name;
        }
    }
    KeyTable t;
    EXPECT_FALSE(loadKeyFile("/nonexistent/k.txt", t));
    EXPECT_EQ(notAllFitsMessage(),
              "Az állományból csak az első 999 sor és soronként 10 szám fér a táblázatba !");
}

TEST(KeyTableRows, InsertAndDeleteStayWithinTheTable) {
    KeyTable t = tableOf({{"01"}, {"02"}, {"03"}, {"04"}, {"05"}});
    ASSERT_TRUE(t.insertRow(3));
    EXPECT_EQ(t.cell(3, 1), "");
    EXPECT_EQ(t.cell(4, 1), "03");
    EXPECT_EQ(t.cell(6, 1), "05");
    t.deleteRow(3);
    EXPECT_EQ(t.cell(3, 1), "03");
    EXPECT_EQ(t.cell(5, 1), "05");
    EXPECT_EQ(t.cell(6, 1), "");
    t.deleteRow(8);  // below the last used row: nothing changes
    EXPECT_EQ(t.lastUsedRow(), 5);

    KeyTable full;
    full.setCell(999, 1, "07");
    full.setCell(1, 1, "01");
    EXPECT_FALSE(full.insertRow(1));  // row 999 would fall off
    EXPECT_EQ(full.cell(999, 1), "07");
    full.deleteRow(1);
    EXPECT_EQ(full.cell(998, 1), "07");
    EXPECT_EQ(full.cell(999, 1), "");
}

// A row typed from its second cell on is a row in use: an insert or a delete above it moves it
// with the others, and nothing is overwritten or left behind.
TEST(KeyTableRows, RowsWithAnEmptyFirstCellMoveWithTheOthers) {
    using Rows = std::vector<std::vector<const char*>>;
    const struct {
        const char* name;
        bool insert;
        int row;
        Rows after;  // rows 1.. after the operation; every row past them is empty
        int lastUsed;
    } cases[] = {
        {"insert above", true, 1, {{}, {"01", "02"}, {"", "05", "07"}}, 3},
        {"insert on it", true, 2, {{"01", "02"}, {}, {"", "05", "07"}}, 3},
        {"delete above", false, 1, {{"", "05", "07"}}, 1},
        {"delete it", false, 2, {{"01", "02"}}, 1},
    };
    for (const auto& c : cases) {
        KeyTable t = tableOf({{"01", "02"}, {"", "05", "07"}});
        ASSERT_EQ(t.lastUsedRow(), 2) << c.name;
        if (c.insert)
            ASSERT_TRUE(t.insertRow(c.row)) << c.name;
        else
            t.deleteRow(c.row);
        EXPECT_EQ(t.lastUsedRow(), c.lastUsed) << c.name;
        for (int r = 1; r <= 4; ++r)
            for (int col = 1; col <= 3; ++col) {
                const auto& row = r <= static_cast<int>(c.after.size())
                                      ? c.after[static_cast<size_t>(r - 1)]
                                      : std::vector<const char*>{};
                const std::string want =
                    col <= static_cast<int>(row.size()) ? row[static_cast<size_t>(col - 1)] : "";
                EXPECT_EQ(t.cell(r, col), want) << c.name << " row " << r << " col " << col;
            }
    }

    // A last row that holds only a later cell still keeps an insert from pushing it off.
    KeyTable full;
    full.setCell(1, 1, "01");
    full.setCell(999, 4, "09");
    EXPECT_EQ(full.lastUsedRow(), 999);
    EXPECT_FALSE(full.insertRow(1));
    EXPECT_EQ(full.cell(999, 4), "09");
}

TEST(KeyTableFill, DistinctAscendingNumbers) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        KeyTable t;
        common::RandomSource rng(seed);
        randomFill(t, 10, 7, 35, rng);
        EXPECT_EQ(t.lastUsedRow(), 10);
        for (int r = 1; r <= 10; ++r) {
            std::vector<int> row;
            for (int c = 1; c <= 7; ++c) row.push_back(t.value(r, c));
            EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
            EXPECT_EQ(std::adjacent_find(row.begin(), row.end()), row.end());
            EXPECT_GE(row.front(), 1);
            EXPECT_LE(row.back(), 35);
            EXPECT_EQ(t.cell(r, 8), "");
        }
    }
}
