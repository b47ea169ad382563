// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's odds file: rows into the table, the grid's texts, and the odds list of a key over
// every event.

#include <algorithm>
#include <string>
#include <vector>

#include "betkey/core/files.h"
#include "betkey/core/generator.h"
#include "betkey/core/oddslist.h"
#include "common/core/numtext.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    // One table for the run: a fresh one per input costs more than the reading.
    static betkey::EventTable table;
    table.setEventCount(20);
    std::fill(table.odds.begin(), table.odds.end(), 0.0f);
    table.clearTips();
    auto rows = betkey::parseOdds(fileText(data, size), table.eventCount);
    check(static_cast<int>(rows.size()) <= table.eventCount, "no more rows than events");
    betkey::applyOdds(rows, table);
    for (int cell = 1; cell <= table.cellCount; ++cell) {
        std::string shown = common::formatNumber(table.odds[static_cast<size_t>(cell)], "0.00");
        check(shown.find("inf") == std::string::npos && shown.find("nan") == std::string::npos,
              "odds read from a file are finite");
        table.click(cell, cell % 2 == 0);
    }
    // A key row over the events with odds, three picks at a time, and its odds list line.
    std::vector<int> picks;
    for (int row = 1; row <= table.eventCount; ++row) {
        for (int col = 1; col <= betkey::kOutcomes; ++col) {
            if (table.tipMark[static_cast<size_t>(betkey::cellOf(row, col))] != 1) continue;
            picks.push_back(betkey::cellOf(row, col));
            break;
        }
        if (picks.size() == 3) {
            std::string line = betkey::oddsListLine(0, betkey::rowText(picks), table);
            check(line.rfind(" 1  ", 0) == 0, "an odds list line starts with its position");
            picks.clear();
        }
    }
    return 0;
}
