// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's event flag file.

#include "betkey/core/files.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto flags = betkey::parseFlags(fileText(data, size), 30);
    check(flags.size() <= 30, "one flag per event at most");
    for (int f : flags) check(f >= -32768 && f <= 32767, "flags are 16-bit");
    return 0;
}
