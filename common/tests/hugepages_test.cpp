// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/hugepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace common;

TEST(HugePages, SizesRoundUpToWholePages) {
    const struct {
        std::size_t bytes, whole;
    } cases[] = {
        {1, kHugePage},
        {kHugePage - 1, kHugePage},
        {kHugePage, kHugePage},
        {kHugePage + 1, 2 * kHugePage},
        {5 * kHugePage, 5 * kHugePage},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeHugePages(c.bytes), c.whole) << c.bytes;
}

// Every byte is written, so that a sanitized build catches memory shorter than asked for.
TEST(HugePages, MemoryStartsOnAPageAndHoldsEveryByte) {
    for (std::size_t pages : {1u, 3u}) {
        const std::size_t bytes = pages * kHugePage;
        auto* data = static_cast<unsigned char*>(allocateHugePages(bytes));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % kHugePage, 0u);
        std::memset(data, 0xA5, bytes);
        std::free(data);
    }
}
