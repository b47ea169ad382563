// SPDX-License-Identifier: GPL-3.0-or-later
#include "betkey/core/oddslist.h"

#include <gtest/gtest.h>

#include "tests/support/testdir.h"

using namespace betkey;

TEST(OddsList, LineIsPositionAndProduct) {
    EventTable t;
    t.setEventCount(20);
    t.odds[cellOf(3, 1)] = 1.5f;
    t.odds[cellOf(17, 3)] = 2.0f;
    t.odds[cellOf(20, 2)] = 3.25f;
    EXPECT_EQ(oddsListLine(0, "003:H 017:V ", t), " 1  3.0");
    EXPECT_EQ(oddsListLine(9, "003:H 020:D ", t), " 10  4.9");
    EXPECT_EQ(oddsListLine(99, "003:H 017:V 020:D ", t), " 100  9.8");
    EXPECT_FLOAT_EQ(rowOdds("017:V ", t).single, 2.0f);
    // A pick on a cell without odds makes the row worth nothing.
    EXPECT_EQ(oddsListLine(0, "003:D 017:V ", t), " 1  0.0");
}

TEST(OddsList, ProductsBeyondSinglePrecisionAreShownFromTheWideProduct) {
    EventTable t;
    t.setEventCount(14);
    std::string row;
    for (int r = 1; r <= 14; ++r) {
        t.odds[cellOf(r, 1)] = 1000.0f;
        row += (r < 10 ? "00" : "0") + std::to_string(r) + ":H ";
    }
    std::string line = oddsListLine(0, row, t);
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    ASSERT_EQ(line.substr(0, 5), " 1  1");
    EXPECT_EQ(line.size() - 4, 43u + 2u) << line;  // 43 digits, the point and one decimal
}

TEST(OddsList, RefreshTakesTheFileOrTheFixedValue) {
    testing_support::TestDir dir;
    EventTable t;
    t.setEventCount(3);
    for (int c = 1; c <= 9; ++c) t.odds[static_cast<size_t>(c)] = 5.0f;
    dir.writeLines("velunda.txt", {"1.5,0,2", "1,1,1"});
    refreshOdds(dir.file("velunda.txt"), 9.0f, t);
    EXPECT_FLOAT_EQ(t.odds[1], 1.5f);
    EXPECT_FLOAT_EQ(t.odds[2], 0.0f);
    EXPECT_FLOAT_EQ(t.odds[9], 5.0f);  // beyond the file: as it was
    refreshOdds(dir.file("missing.txt"), 9.0f, t);
    for (int c = 1; c <= 9; ++c) EXPECT_FLOAT_EQ(t.odds[static_cast<size_t>(c)], 9.0f);
}
