// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's detail file: read from disk as the start-up reads it, it gives the lines of its text
// (files far below the page's bounds), and every line as a click on the detail list would take
// it.

#include <filesystem>

#include "betkey/core/files.h"
#include "common/core/fields.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    static const betkey::EventTable table = [] {
        betkey::EventTable t;
        t.setEventCount(20);
        betkey::mapIdentifiers({"001 00001", "018 41018", "020 99999", "999 12345"}, t);
        return t;
    }();
    static const InputFile file("detail");
    auto lines = betkey::readLinesFile(file.holding(bytesOf(data, size)));
    check(lines.has_value(), "a detail file that opens reads");
    // Far below the page's bounds, the lines are those of the whole text.
    if (size < betkey::kDetailMaxLines)
        check(*lines == common::splitAtLineEnds(fileText(data, size)),
              "the file reads as its text's lines");
    check(lines->size() <= betkey::kDetailMaxLines, "one page at most");
    for (const auto& line : *lines) {
        int row = betkey::detailTargetRow(line, table, 14);
        check(row >= 0 && row <= table.eventCount, "a detail line leads into the table");
    }
    return 0;
}
