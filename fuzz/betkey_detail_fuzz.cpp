// betkey's detail file: every line as a click on the detail list would take it.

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
    for (const auto& line : common::splitLines(fileText(data, size))) {
        int row = betkey::detailTargetRow(line, table, 14);
        check(row >= 0 && row <= table.eventCount, "a detail line leads into the table");
    }
    return 0;
}
