// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorekey/core/scoretable.h"

#include "common/core/fields.h"

namespace scorekey {

ScoreTable::Click ScoreTable::click(int cell, bool primary) {
    if (cell < 1 || cell > kCells) return Click::Refused;
    auto c = static_cast<std::size_t>(cell);
    auto m = static_cast<std::size_t>(matchOfCell(cell));
    if (tipMark[c] == 1) {
        tipMark[c] = 0;
        --tipCount;
        if (--tipsPerMatch[m] == 0) --markedMatchCount;
        secondary[c] = 0;
        return Click::Unmarked;
    }
    if (tipsPerMatch[m]++ == 0) ++markedMatchCount;
    ++tipCount;
    tipMark[c] = 1;
    if (!primary) secondary[c] = 1;
    return Click::Marked;
}

void ScoreTable::clearTips() {
    tipMark.fill(0);
    secondary.fill(0);
    tipsPerMatch.fill(0);
    tipCount = markedMatchCount = 0;
}

std::vector<std::string> selectionLines(const ScoreTable& table) {
    std::vector<std::string> lines;
    lines.reserve(kCells);
    for (int c = 1; c <= kCells; ++c) {
        auto uc = static_cast<std::size_t>(c);
        lines.emplace_back(table.secondary[uc] == 1 ? "2" : table.tipMark[uc] == 1 ? "1" : "0");
    }
    return lines;
}

void restoreSelection(std::string_view text, ScoreTable& table) {
    table.clearTips();
    common::FieldReader reader(text);
    for (int c = 1; c <= kCells; ++c) {
        auto v = reader.nextNumber();
        if (!v) break;
        if (*v == 1 || *v == 2) table.click(c, *v == 1);
    }
}

}  // namespace scorekey
