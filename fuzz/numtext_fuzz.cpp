// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts: the leading-number rule on any text, whole numbers, and the number forms and
// patterns of the values it gives.

#include <cmath>
#include <limits>

#include "common/core/numtext.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    std::string text = fileText(data, size);
    double v = common::leadingNumber(text);
    check(!std::isnan(v) && !std::isinf(v), "a leading number is finite");
    std::int64_t whole = common::roundHalfEven(v);
    int clamped = common::roundClamped(v, -32768, 32767);
    check(clamped >= -32768 && clamped <= 32767, "clamped into the 16-bit range");
    check(whole >= -32768 || clamped == -32768, "clamping keeps the order");

    // The plain form reads back as the same number.
    std::string plain = common::plainNumber(v);
    check(common::leadingNumber(plain) == v, "the plain form reads back");
    common::signBlankNumber(v);
    for (const char* pattern : {"00", "000", "##0", "###0.0", "0.00", "####"}) {
        common::formatNumber(v, pattern);
        common::formatNumber(static_cast<float>(v), pattern);
    }
    return 0;
}
