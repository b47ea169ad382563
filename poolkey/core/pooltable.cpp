// SPDX-License-Identifier: GPL-3.0-or-later
#include "poolkey/core/pooltable.h"

namespace poolkey {

PoolTable::Click PoolTable::click(int cell, bool leading) {
    if (cell < 1 || cell > kCells) return Click::Refused;
    auto c = static_cast<std::size_t>(cell);
    auto e = static_cast<std::size_t>(eventOfCell(cell));
    if (tipMark[c] == 1) {
        tipMark[c] = 0;
        --markedCellCount;
        if (--eventTipCount[e] == 0) --markedEventCount;
        nonLeadMark[c] = 0;
        return Click::Unmarked;
    }
    if (eventTipCount[e]++ == 0) ++markedEventCount;
    ++markedCellCount;
    tipMark[c] = 1;
    if (!leading) nonLeadMark[c] = 1;
    return Click::Marked;
}

void PoolTable::clearTips() {
    tipMark.fill(0);
    nonLeadMark.fill(0);
    eventTipCount.fill(0);
    markedCellCount = markedEventCount = 0;
}

int PoolTable::tipsOf(int event) const {
    int n = 0;
    for (int col = 1; col <= 3; ++col)
        n += tipMark[static_cast<std::size_t>(cellOf(event, col))] == 1;
    return n;
}

}  // namespace poolkey
