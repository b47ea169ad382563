// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1250 decoder and encoder: every byte the code page defines reads and writes back
// unchanged, and the encoder takes any UTF-8, well-formed or not.

#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto bytes = bytesOf(data, size);
    std::string text = common::fromCp1250(bytes);
    check(common::toCp1250(text) == bytes, "decoded bytes encode back unchanged");

    // The same input taken as UTF-8 text: one byte out per character or malformed byte.
    std::string encoded = common::toCp1250(bytes);
    check(encoded.size() <= bytes.size(), "never more bytes out than in");
    check(common::toCp1250(common::fromCp1250(encoded)) == encoded, "encoded text is stable");
    return 0;
}
