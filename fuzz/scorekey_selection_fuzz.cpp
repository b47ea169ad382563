// SPDX-License-Identifier: GPL-3.0-or-later
// scorekey's selection file: marks restored from any text keep the counters right, and a saved
// selection restores the same marks.

#include "fuzz.h"
#include "scorekey/core/generator.h"
#include "scorekey/core/scoretable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    scorekey::ScoreTable table;
    scorekey::restoreSelection(fileText(data, size), table);
    int marks = 0, matches = 0;
    for (int m = 1; m <= scorekey::kMatches; ++m) {
        int inMatch = 0;
        for (int c = 1; c <= scorekey::kOutcomes; ++c)
            inMatch += table.tipMark[static_cast<size_t>(scorekey::cellOf(m, c))];
        check(inMatch == table.tipsPerMatch[static_cast<size_t>(m)], "marks per match");
        marks += inMatch;
        matches += inMatch > 0;
    }
    check(marks == table.tipCount && matches == table.markedMatchCount, "counters follow");
    std::string saved;
    for (const auto& line : scorekey::selectionLines(table)) saved += line + "\r\n";
    scorekey::ScoreTable again;
    scorekey::restoreSelection(saved, again);
    check(again.tipMark == table.tipMark && again.secondary == table.secondary, "round trip");
    for (int type = 1; type <= 6; ++type) scorekey::fullExpansionSize(table, type);
    return 0;
}
