// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/random.h"

#include <gtest/gtest.h>

#include <random>

using common::RandomSource;

TEST(RandomSource, MapsTheEnginesTopBitsToSinglePrecision) {
    RandomSource rng(42);
    std::mt19937 engine(42);
    for (int i = 0; i < 1000; ++i) {
        auto raw = engine();
        EXPECT_EQ(rng.next(), static_cast<float>(raw >> 8) / 16777216.0f);
    }
}

TEST(RandomSource, NeverReachesOne) {
    // The largest value the mapping can give is 1 - 2^-24; a draw of 1..n stays within n.
    EXPECT_LT(static_cast<float>(0xFFFFFFu >> 0) / 16777216.0f, 1.0f);
    RandomSource rng(7);
    std::vector<int> seen(2998, 0);
    for (int i = 0; i < 200000; ++i) {
        float u = rng.next();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        int k = rng.draw(2997);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 2997);
        ++seen[static_cast<size_t>(k)];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2997], 0);
}

TEST(RandomSource, SameSeedSameDraws) {
    RandomSource a, b;
    a.seedFromTimeOfDay(45296789);
    b.seedFromTimeOfDay(45296789);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.draw(90), b.draw(90));
}
