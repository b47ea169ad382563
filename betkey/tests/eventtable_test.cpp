// SPDX-License-Identifier: GPL-3.0-or-later
#include "betkey/core/eventtable.h"

#include <gtest/gtest.h>

using namespace betkey;

namespace {
EventTable tableWithOdds(int events) {
    EventTable t;
    t.setEventCount(events);
    for (int c = 1; c <= t.cellCount; ++c) t.odds[static_cast<size_t>(c)] = 2.0f;
    return t;
}

// The counters must always agree with the marks.
void expectInvariants(const EventTable& t) {
    int cells = 0, events = 0;
    for (int r = 1; r <= t.eventCount; ++r) {
        int n = 0;
        for (int c = 1; c <= 3; ++c) {
            int cell = cellOf(r, c);
            n += t.tipMark[static_cast<size_t>(cell)];
            if (t.nonLeadMark[static_cast<size_t>(cell)]) {
                EXPECT_EQ(t.tipMark[static_cast<size_t>(cell)], 1);
            }
        }
        EXPECT_EQ(t.eventTipCount[static_cast<size_t>(r)], n) << "row " << r;
        cells += n;
        events += n > 0;
    }
    EXPECT_EQ(t.markedCellCount, cells);
    EXPECT_EQ(t.markedEventCount, events);
}
}  // namespace

TEST(Cells, NumberingByRowAndColumn) {
    EXPECT_EQ(cellOf(1, 1), 1);
    EXPECT_EQ(cellOf(3, 2), 8);
    EXPECT_EQ(cellOf(999, 3), 2997);
    EXPECT_EQ(rowOfCell(8), 3);
    EXPECT_EQ(colOfCell(8), 2);
    EXPECT_EQ(rowOfCell(2997), 999);
    EXPECT_EQ(colOfCell(2997), 3);
}

TEST(EventTable, MarkingAndUnmarkingKeepTheCounters) {
    EventTable t = tableWithOdds(5);
    // Two tips in one event: the event counts once.
    EXPECT_EQ(t.click(cellOf(2, 1), true), EventTable::Click::Marked);
    EXPECT_EQ(t.click(cellOf(2, 3), false), EventTable::Click::Marked);
    EXPECT_EQ(t.markedCellCount, 2);
    EXPECT_EQ(t.markedEventCount, 1);
    EXPECT_EQ(t.nonLeadMark[cellOf(2, 3)], 1);
    expectInvariants(t);
    // Removing one keeps the event, removing the second drops it.
    EXPECT_EQ(t.click(cellOf(2, 3), true), EventTable::Click::Unmarked);
    EXPECT_EQ(t.nonLeadMark[cellOf(2, 3)], 0);
    EXPECT_EQ(t.markedEventCount, 1);
    EXPECT_EQ(t.click(cellOf(2, 1), false), EventTable::Click::Unmarked);
    EXPECT_EQ(t.markedEventCount, 0);
    EXPECT_EQ(t.markedCellCount, 0);
    expectInvariants(t);
    // A third click marks anew with the kind selected now.
    t.click(cellOf(2, 1), false);
    t.click(cellOf(2, 1), true);
    t.click(cellOf(2, 1), false);
    EXPECT_EQ(t.nonLeadMark[cellOf(2, 1)], 1);
    expectInvariants(t);
}

TEST(EventTable, CellsWithoutOddsCannotBeMarked) {
    EventTable t = tableWithOdds(3);
    t.odds[cellOf(1, 2)] = 0;
    EXPECT_EQ(t.click(cellOf(1, 2), true), EventTable::Click::Refused);
    EXPECT_EQ(t.tipMark[cellOf(1, 2)], 0);
    EXPECT_EQ(t.click(0, true), EventTable::Click::Refused);
    EXPECT_EQ(t.click(10, true), EventTable::Click::Refused);
    expectInvariants(t);
}

TEST(EventTable, ClearAndRecount) {
    EventTable t = tableWithOdds(4);
    for (int cell : {1, 2, 7, 12}) t.click(cell, cell % 2 == 0);
    t.clearTips();
    EXPECT_EQ(t.markedCellCount, 0);
    expectInvariants(t);
    t.tipMark[4] = t.tipMark[6] = t.tipMark[10] = 1;
    t.recount();
    EXPECT_EQ(t.markedCellCount, 3);
    EXPECT_EQ(t.markedEventCount, 2);
    expectInvariants(t);
}
