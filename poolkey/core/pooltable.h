// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 13 events of the pools with their marked outcomes "1", "x", "2", and the counters that
// marking keeps. Cells are numbered cell = (event - 1) * 3 + column, column 1 = "1", 2 = "x",
// 3 = "2".

#include <array>
#include <cstddef>
#include <cstdint>

namespace poolkey {

inline constexpr int kEvents = 13;
inline constexpr int kCells = kEvents * 3;
inline constexpr char kSigns[4] = {' ', '1', 'x', '2'};

inline int cellOf(int event, int col) { return (event - 1) * 3 + col; }
inline int eventOfCell(int cell) { return (cell - 1) / 3 + 1; }
inline int colOfCell(int cell) { return cell - (eventOfCell(cell) - 1) * 3; }

struct PoolTable {
    std::array<std::int16_t, kCells + 1> tipMark{};
    std::array<std::int16_t, kCells + 1> nonLeadMark{};
    std::array<int, kEvents + 1> eventTipCount{};
    int markedCellCount = 0;
    int markedEventCount = 0;

    enum class Click { Marked, Unmarked, Refused };
    // Marks the cell (leading or not), or removes its tip whatever its kind.
    Click click(int cell, bool leading);
    void clearTips();
    // Marked cells of an event.
    int tipsOf(int event) const;
};

}  // namespace poolkey
