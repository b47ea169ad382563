// SPDX-License-Identifier: GPL-3.0-or-later
#include "poolkey/core/ownrows.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace poolkey;

namespace {
void fillRow(OwnRows& t, int row, const char* signs) {
    for (int c = 1; c <= kOwnCols && signs[c - 1]; ++c)
        t.setCell(row, c, std::string(1, signs[c - 1]));
}
}  // namespace

TEST(OwnRows, SaveChecksLinesAndLoad) {
    OwnRows t;
    fillRow(t, 1, "1x21x21x21x21X");
    fillRow(t, 2, "11111111111111");
    EXPECT_FALSE(firstIncompleteRow(t));
    auto lines = ownRowsLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\" 1 x 2 1 x 2 1 x 2 1 x 2 1 x\"");
    EXPECT_EQ(lines[0].size(), 30u);

    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    OwnRows back;
    loadOwnRows(text, back);
    EXPECT_EQ(back.cell(1, 1), " 1");
    EXPECT_EQ(back.cell(1, 14), " x");
    EXPECT_EQ(back.lastUsedRow(), 2);
    EXPECT_EQ(ownRowsLines(back), lines);

    fillRow(t, 5, "1111111111111");  // 13 signs: column 14 missing
    fillRow(t, 3, "11111111111111");
    fillRow(t, 4, "11111111111111");
    EXPECT_EQ(firstIncompleteRow(t), 5);
    EXPECT_EQ(incompleteRowMessage(5), "Hiba a 5. sorban !");
    // Found by fuzzing: a loaded cell "&2" was saved as two characters, out of its column.
    OwnRows odd;
    fillRow(odd, 1, "11111111111111");
    odd.setCell(1, 3, "&2");
    EXPECT_EQ(firstIncompleteRow(odd), 1);
    odd.setCell(1, 3, " X");
    EXPECT_FALSE(firstIncompleteRow(odd));
}

// Empty rows between filled ones are left out and the rows below them kept; a row that holds
// signs but misses one, column 1 included, is refused by its number.
TEST(OwnRows, EmptyRowsAreLeftOutAndNoTypedSignIsDropped) {
    const std::string full = "\" 1 1 1 1 1 1 1 1 1 1 1 1 1 1\"";
    const std::string twos = "\" 2 2 2 2 2 2 2 2 2 2 2 2 2 2\"";
    const struct {
        std::vector<std::pair<int, const char*>> rows;
        std::optional<int> refused;
        std::vector<std::string> lines;
    } cases[] = {
        {{{1, "11111111111111"}, {3, "22222222222222"}}, std::nullopt, {full, twos}},
        {{{2, "11111111111111"}, {5, "22222222222222"}, {999, "11111111111111"}},
         std::nullopt,
         {full, twos, full}},
        {{{1, "11111111111111"}, {2, " 2222222222222"}}, 2, {}},  // column 1 empty
        {{{1, "11111111111111"}, {4, "             1"}}, 4, {}},  // only column 14
        {{{1, "11111111111111"}, {3, "1"}}, 3, {}},               // only column 1
        {{{3, "1111111 111111"}, {1, " 1111111111111"}}, 1, {}},  // the first is reported
        {{{1, "11111111111111"}, {2, "              "}}, std::nullopt, {full}},
    };
    for (const auto& c : cases) {
        OwnRows t;
        for (const auto& [row, signs] : c.rows)
            for (int col = 1; col <= kOwnCols && signs[col - 1]; ++col)
                if (signs[col - 1] != ' ') t.setCell(row, col, std::string(1, signs[col - 1]));
        EXPECT_EQ(firstIncompleteRow(t), c.refused) << c.rows[1].second;
        if (!c.refused) {
            EXPECT_EQ(ownRowsLines(t), c.lines) << c.rows[1].second;
        }
    }
    // Blanks alone, as a loaded file can leave them, count as an empty cell.
    OwnRows blanks;
    fillRow(blanks, 2, "11111111111111");
    for (int col = 1; col <= kOwnCols; ++col) blanks.setCell(1, col, "  ");
    EXPECT_FALSE(firstIncompleteRow(blanks));
    EXPECT_EQ(ownRowsLines(blanks), std::vector<std::string>{full});
}

// A row with its first cell cleared is still a row: inserting or deleting above it moves it
// with the others, and a table whose row 999 holds any cell refuses an insert.
TEST(OwnRows, RowsWithAnEmptyFirstCellMoveWithTheOthers) {
    OwnRows t;
    fillRow(t, 1, "11111111111111");
    fillRow(t, 2, "x2222222222222");
    t.setCell(2, 1, "");
    EXPECT_EQ(t.lastUsedRow(), 2);
    ASSERT_TRUE(t.insertRow(1));
    EXPECT_EQ(t.cell(2, 1), "1");
    EXPECT_EQ(t.cell(3, 1), "");
    EXPECT_EQ(t.cell(3, 2), "2");
    EXPECT_EQ(t.cell(3, 14), "2");
    t.deleteRow(1);
    EXPECT_EQ(t.cell(1, 1), "1");
    EXPECT_EQ(t.cell(2, 14), "2");
    EXPECT_EQ(t.lastUsedRow(), 2);

    OwnRows full;
    full.setCell(999, 14, "x");
    EXPECT_FALSE(full.insertRow(1));
    EXPECT_EQ(full.cell(999, 14), "x");
}

TEST(OwnRows, InsertDeleteAndLoadStayWithinTheTable) {
    OwnRows t;
    for (int r = 1; r <= 5; ++r) fillRow(t, r, std::string(14, static_cast<char>('0' + r)).c_str());
    ASSERT_TRUE(t.insertRow(3));
    EXPECT_EQ(t.cell(3, 1), "");
    EXPECT_EQ(t.cell(4, 1), "3");
    EXPECT_EQ(t.cell(6, 14), "5");
    t.deleteRow(8);
    EXPECT_EQ(t.lastUsedRow(), 6);
    t.deleteRow(3);
    EXPECT_EQ(t.cell(3, 1), "3");
    EXPECT_EQ(t.cell(6, 1), "");

    OwnRows full;
    fillRow(full, 999, "1");
    EXPECT_FALSE(full.insertRow(1));
    EXPECT_EQ(full.cell(999, 1), "1");
    full.deleteRow(999);
    EXPECT_EQ(full.lastUsedRow(), 0);

    std::string text;
    for (int i = 0; i < 1005; ++i) text += "\" 1 1 1 1 1 1 1 1 1 1 1 1 1 1 2 2\"\r\n";
    loadOwnRows(text, t);
    EXPECT_EQ(t.lastUsedRow(), 999);
    EXPECT_EQ(t.cell(999, 14), " 1");
    loadOwnRows("\"\xc5\x91x\"\r\nshort\r\n,\r\n", t);  // odd lines load what fits
    EXPECT_EQ(t.cell(1, 1), "őx");
    EXPECT_EQ(t.cell(2, 2), "or");
    EXPECT_EQ(t.cell(2, 3), "t");
    EXPECT_EQ(t.cell(2, 4), "");
}
