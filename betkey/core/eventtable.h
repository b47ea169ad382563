// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The event table of the betting key generator: odds and tips by cell, and the counters that
// marking keeps. Events are grid rows 1..eventCount; each has three cells (home, draw, away),
// numbered cell = (row - 1) * 3 + column.

#include <cstdint>
#include <string>
#include <vector>

namespace betkey {

inline constexpr int kMinEvents = 2;
inline constexpr int kMaxEvents = 999;
inline constexpr int kOutcomes = 3;
inline constexpr int kMaxCells = kMaxEvents * kOutcomes;
inline constexpr int kMaxIdentifier = 99999;

inline int cellOf(int row, int col) { return (row - 1) * kOutcomes + col; }
inline int rowOfCell(int cell) { return (cell - 1) / kOutcomes + 1; }
inline int colOfCell(int cell) { return cell - (rowOfCell(cell) - 1) * kOutcomes; }

// Outcome letters of columns 1..3 as they appear in key rows.
inline constexpr char kOutcomeLetter[4] = {' ', 'H', 'D', 'V'};

struct EventTable {
    EventTable();

    int eventCount = 0;
    int cellCount = 0;
    std::vector<float> odds;                // 0 = no odds: the cell cannot be marked by a click
    std::vector<std::int16_t> tipMark;      // 1 = the cell is a tip
    std::vector<std::int16_t> nonLeadMark;  // 1 = the tip is non-leading
    std::vector<int> eventTipCount;         // marked cells of each event row
    std::vector<int> eventRowById;          // grid row of a 5-digit identifier, 0 = not listed
    int markedCellCount = 0;
    int markedEventCount = 0;

    // Sets the number of events; tips and odds are left for the caller to fill.
    void setEventCount(int n);

    enum class Click { Refused, Marked, Unmarked };
    // A click on an outcome cell: marks it (leading or not) when it has odds, or removes the
    // tip when it is marked, whatever its kind.
    Click click(int cell, bool leading);

    // Removes every tip.
    void clearTips();

    // Sets the tip counts of every event and the event counter from the tip marks.
    void recount();
};

}  // namespace betkey
