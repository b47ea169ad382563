// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The goal pools' score table: 14 matches by 16 score outcomes, each cell marked as a primary
// or secondary tip. Cells are numbered cell = (match - 1) * 16 + column.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scorekey {

inline constexpr int kMatches = 14;
inline constexpr int kOutcomes = 16;
inline constexpr int kCells = kMatches * kOutcomes;
// The outcome of each column 1..16: home goals, colon, away goals ("+": three or more).
inline constexpr const char* kOutcomeTexts[kOutcomes + 1] = {
    "",    "0:0", "0:1", "0:2", "0:+", "1:0", "1:1", "1:2", "1:+",
    "2:0", "2:1", "2:2", "2:+", "+:0", "+:1", "+:2", "+:+"};

inline int cellOf(int match, int col) { return (match - 1) * kOutcomes + col; }
inline int matchOfCell(int cell) { return (cell - 1) / kOutcomes + 1; }
inline int colOfCell(int cell) { return cell - kOutcomes * (matchOfCell(cell) - 1); }

struct ScoreTable {
    std::array<std::int16_t, kCells + 1> tipMark{};
    std::array<std::int16_t, kCells + 1> secondary{};
    std::array<int, kMatches + 1> tipsPerMatch{};
    int tipCount = 0;
    int markedMatchCount = 0;

    enum class Click { Marked, Unmarked, Refused };
    Click click(int cell, bool primary);
    void clearTips();
};

// The selection file "gjel.txt": 224 lines, "0" unmarked, "1" primary, "2" secondary.
inline constexpr const char* kSelectionFile = "gjel.txt";
std::vector<std::string> selectionLines(const ScoreTable& table);
// Marks what the file says on a cleared table and recounts.
void restoreSelection(std::string_view text, ScoreTable& table);

}  // namespace scorekey
