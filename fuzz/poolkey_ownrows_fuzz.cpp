// SPDX-License-Identifier: GPL-3.0-or-later
// poolkey's own rows file: rows into the 999 x 14 table; a table that passes the save check
// saves lines that load back as the same signs.

#include "fuzz.h"
#include "poolkey/core/ownrows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    static poolkey::OwnRows table, again;
    poolkey::loadOwnRows(fileText(data, size), table);
    check(table.lastUsedRow() <= poolkey::kOwnRows, "the table keeps 999 rows");
    if (poolkey::firstIncompleteRow(table)) return 0;
    std::string text;
    auto lines = poolkey::ownRowsLines(table);
    for (const auto& line : lines) text += line + "\r\n";
    poolkey::loadOwnRows(text, again);
    check(poolkey::ownRowsLines(again) == lines, "saved rows load back the same");
    return 0;
}
