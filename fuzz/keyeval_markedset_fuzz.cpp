// SPDX-License-Identifier: GPL-3.0-or-later
// keyeval's marked set file: twenty boxes from any text; a saved set restores the same boxes.

#include "fuzz.h"
#include "keyeval/core/markedset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto boxes = keyeval::restoreMarkedSet(fileText(data, size));
    std::string saved;
    for (const auto& line : keyeval::markedSetLines(boxes)) saved += line + "\r\n";
    check(keyeval::restoreMarkedSet(saved) == boxes, "a saved marked set restores the same");
    keyeval::readWinning(boxes);
    return 0;
}
