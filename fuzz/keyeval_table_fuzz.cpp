// SPDX-License-Identifier: GPL-3.0-or-later
// keyeval's recording form loading a key file: rows into the 999 x 10 table, the checks of both
// saves, and the saved lines loading back into the same table.

#include <filesystem>

#include "fuzz.h"
#include "keyeval/core/keytable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    // Built once: a table per input costs more than the load.
    static keyeval::KeyTable table, again;
    auto load = keyeval::loadKeyText(fileText(data, size), table);
    if (load.stop) keyeval::loadStopMessage(*load.stop);
    // The file itself, as "Betölt" reads it, loads the same table. (A quoted field left open
    // at the end of the file keeps its trailing blanks only in the whole text: such texts are
    // left out, as in the stream reader's own target.)
    if (fileText(data, size).find('"') == std::string::npos) {
        static const InputFile file("table");
        static keyeval::KeyTable fromFile;
        auto loaded = keyeval::loadKeyFile(file.holding(bytesOf(data, size)), fromFile);
        check(loaded.has_value(), "a file that opens loads");
        check(loaded->stop.has_value() == load.stop.has_value() &&
                  (!load.stop || loaded->stop->line == load.stop->line),
              "the file stops where its text stops");
        check(load.stop || loaded->notAllFits == load.notAllFits, "and fits as its text fits");
        for (int r = 1; r <= keyeval::kTableRows; ++r)
            for (int c = 1; c <= keyeval::kTableCols; ++c)
                check(fromFile.cell(r, c) == table.cell(r, c), "the file loads as its text");
    }
    check(table.lastUsedRow() <= keyeval::kTableRows, "the table keeps 999 rows");
    auto save = keyeval::firstRowInError(table, keyeval::SaveKind::Save, false);
    auto close = keyeval::firstRowInError(table, keyeval::SaveKind::SaveAndClose, true);
    if (save || close) return 0;
    // A table both saves accept writes lines that load back as the same numbers.
    std::string text;
    for (const auto& line : keyeval::keyFileLines(table)) text += line + "\r\n";
    check(!keyeval::loadKeyText(text, again).stop, "saved lines load without a stop");
    // Wholly empty rows are left out of the file: the other rows load back in their order, and
    // nothing after them.
    int back = 1;
    for (int r = 1; r <= keyeval::kTableRows; ++r) {
        bool empty = true;
        for (int c = 1; c <= keyeval::kTableCols; ++c) empty = empty && table.cell(r, c).empty();
        if (empty) continue;
        for (int c = 1; c <= keyeval::kTableCols; ++c)
            check(again.value(back, c) == table.value(r, c), "saved rows load back the same");
        ++back;
    }
    for (; back <= keyeval::kTableRows; ++back)
        for (int c = 1; c <= keyeval::kTableCols; ++c)
            check(again.cell(back, c).empty(), "and nothing after them");
    return 0;
}
