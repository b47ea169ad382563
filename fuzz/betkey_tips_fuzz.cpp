// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's tips file: restored into the table, saved, and restored again; the counters follow
// the marks and a save of restored tips restores the same tips.

#include "betkey/core/files.h"
#include "common/core/fields.h"
#include "fuzz.h"

namespace {
void checkCounters(const betkey::EventTable& t) {
    using fuzzing::check;
    int cells = 0, events = 0;
    for (int r = 1; r <= t.eventCount; ++r) {
        int inRow = 0;
        for (int c = 1; c <= betkey::kOutcomes; ++c)
            inRow += t.tipMark[static_cast<size_t>(betkey::cellOf(r, c))] == 1;
        check(t.eventTipCount[static_cast<size_t>(r)] == inRow, "event tip counts follow");
        cells += inRow;
        events += inRow > 0;
    }
    for (size_t c = static_cast<size_t>(t.cellCount) + 1; c < t.tipMark.size(); ++c)
        check(t.tipMark[c] == 0, "no cell beyond the table is marked");
    check(t.markedCellCount == cells && t.markedEventCount == events, "counters follow");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    static betkey::EventTable table, again;
    table.setEventCount(size > 0 ? 2 + data[0] % 40 : 2);
    table.clearTips();
    betkey::restoreTipsFromText(fileText(data, size), table);
    checkCounters(table);

    std::string saved;
    for (const auto& line : betkey::tipsFileLines(table)) saved += line + "\r\n";
    again.setEventCount(table.eventCount);
    again.clearTips();
    betkey::restoreTipsFromText(saved, again);
    checkCounters(again);
    check(again.tipMark == table.tipMark, "saved tips restore the same tips");
    return 0;
}
