// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's identifier file: lines into the identifier map and the header column, as the
// window's start-up takes them.

#include "betkey/core/files.h"
#include "common/core/fields.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto lines = betkey::identifierLines(fileText(data, size));
    static betkey::EventTable table;
    betkey::mapIdentifiers(lines, table);
    int n = static_cast<int>(lines.size());
    if (n < betkey::kMinEvents || n > betkey::kMaxEvents) return 0;
    table.setEventCount(n);
    for (const auto& line : lines) {
        auto parsed = betkey::parseIdentifierLine(line);
        check(common::charCount(parsed.shown) <= 5, "the header shows five characters");
        check(parsed.identifier >= -1 && parsed.identifier <= betkey::kMaxIdentifier,
              "identifiers index the map");
    }
    return 0;
}
