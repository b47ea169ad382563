// SPDX-License-Identifier: GPL-3.0-or-later
#include "betkey/core/eventtable.h"

#include <algorithm>

namespace betkey {

EventTable::EventTable()
    : odds(kMaxCells + 1, 0.0f),
      tipMark(kMaxCells + 1, 0),
      nonLeadMark(kMaxCells + 1, 0),
      eventTipCount(kMaxEvents + 2, 0),
      eventRowById(kMaxIdentifier + 1, 0) {}

void EventTable::setEventCount(int n) {
    eventCount = std::clamp(n, 0, kMaxEvents);
    cellCount = eventCount * kOutcomes;
}

EventTable::Click EventTable::click(int cell, bool leading) {
    if (cell < 1 || cell > cellCount) return Click::Refused;
    int row = rowOfCell(cell);
    if (tipMark[cell] != 1) {
        if (odds[cell] == 0) return Click::Refused;
        if (eventTipCount[row] == 0) ++markedEventCount;
        ++eventTipCount[row];
        ++markedCellCount;
        tipMark[cell] = 1;
        if (!leading) nonLeadMark[cell] = 1;
        return Click::Marked;
    }
    tipMark[cell] = 0;
    --markedCellCount;
    --eventTipCount[row];
    if (eventTipCount[row] == 0) --markedEventCount;
    nonLeadMark[cell] = 0;
    return Click::Unmarked;
}

void EventTable::clearTips() {
    std::fill(tipMark.begin(), tipMark.end(), 0);
    std::fill(nonLeadMark.begin(), nonLeadMark.end(), 0);
    std::fill(eventTipCount.begin(), eventTipCount.end(), 0);
    markedCellCount = 0;
    markedEventCount = 0;
}

void EventTable::recount() {
    markedCellCount = 0;
    markedEventCount = 0;
    for (int r = 1; r <= eventCount; ++r) {
        int n = 0;
        for (int c = 1; c <= kOutcomes; ++c) n += tipMark[cellOf(r, c)] == 1;
        eventTipCount[r] = n;
        markedCellCount += n;
        markedEventCount += n > 0;
    }
}

}  // namespace betkey
