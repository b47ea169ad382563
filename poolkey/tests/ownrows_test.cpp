#include "poolkey/core/ownrows.h"

#include <gtest/gtest.h>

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
    // Rows below an empty column 1 are not part of the table.
    OwnRows gap;
    fillRow(gap, 1, "11111111111111");
    fillRow(gap, 3, "1");
    EXPECT_FALSE(firstIncompleteRow(gap));
    EXPECT_EQ(ownRowsLines(gap).size(), 1u);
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
