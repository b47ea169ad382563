// keyeval's recording form loading a key file: rows into the 999 x 10 table, the checks of both
// saves, and the saved lines loading back into the same table.

#include "fuzz.h"
#include "keyeval/core/keytable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    // Built once: a table per input costs more than the load.
    static keyeval::KeyTable table, again;
    auto load = keyeval::loadKeyText(fileText(data, size), table);
    if (load.stop) keyeval::loadStopMessage(*load.stop);
    check(table.filledRows() <= keyeval::kTableRows, "the table keeps 999 rows");
    auto save = keyeval::firstRowInError(table, keyeval::SaveKind::Save, false);
    auto close = keyeval::firstRowInError(table, keyeval::SaveKind::SaveAndClose, true);
    if (save || close) return 0;
    // A table both saves accept writes lines that load back as the same numbers.
    std::string text;
    for (const auto& line : keyeval::keyFileLines(table)) text += line + "\r\n";
    check(!keyeval::loadKeyText(text, again).stop, "saved lines load without a stop");
    for (int r = 1; r <= table.filledRows(); ++r)
        for (int c = 1; c <= keyeval::kTableCols; ++c)
            check(again.value(r, c) == table.value(r, c), "saved rows load back the same");
    return 0;
}
