// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's parameter file: the event count and its check.

#include "betkey/core/files.h"
#include "common/core/numtext.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    double count = betkey::parameterEventCount(fileText(data, size));
    if (betkey::eventCountAccepted(count)) {
        betkey::EventTable table;
        table.setEventCount(static_cast<int>(common::roundHalfEven(count)));
        check(table.eventCount >= 2 && table.eventCount <= 999, "an accepted count fits");
    }
    return 0;
}
