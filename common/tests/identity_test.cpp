#include "common/core/identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using common::IdentityIndex;

namespace {
int shared(const std::vector<int>& a, const std::vector<int>& b) {
    int n = 0;
    for (int x : a) n += std::count(b.begin(), b.end(), x);
    return n;
}

std::vector<int> randomRow(std::mt19937& rng, int picks, int cells) {
    std::vector<int> row;
    while (static_cast<int>(row.size()) < picks) {
        int c = static_cast<int>(rng() % static_cast<unsigned>(cells)) + 1;
        if (std::find(row.begin(), row.end(), c) == row.end()) row.push_back(c);
    }
    std::sort(row.begin(), row.end());
    return row;
}
}  // namespace

// Both ways of indexing must agree with comparing against every row.
TEST(IdentityIndex, AgreesWithComparingEveryRow) {
    const struct {
        int picks, limit, cells;
    } cases[] = {{2, 1, 12},   {3, 0, 30},  {4, -1, 30}, {7, 6, 40},  {7, 3, 40},
                 {7, 6, 9},    {8, 4, 40},  {10, 5, 45}, {12, 6, 60}, {14, 6, 60},
                 {14, 13, 45}, {10, 4, 90}, {5, 2, 90},  {1, 0, 90},  {10, 3, 300},
                 {13, 9, 39},  {6, 3, 224}, {10, 9, 90}, {8, 3, 2997}};
    for (const auto& c : cases) {
        std::mt19937 rng(static_cast<unsigned>(c.picks * 100 + c.limit + 7));
        IdentityIndex index(c.picks, c.limit, c.cells);
        std::vector<std::vector<int>> key;
        int accepted = 0;
        for (int i = 0; i < 600; ++i) {
            auto row = randomRow(rng, c.picks, c.cells);
            bool expected = false;
            for (const auto& k : key) expected = expected || shared(row, k) > std::max(c.limit, 0);
            ASSERT_EQ(index.rejects(row), expected) << c.picks << "/" << c.limit << " row " << i;
            if (!expected) {
                index.add(row);
                key.push_back(row);
                ++accepted;
            }
        }
        EXPECT_GT(accepted, 0);
    }
}

TEST(IdentityIndex, ChoosesItsMethodByTheSizes) {
    const struct {
        int picks, limit, ids;
        bool subsets, bits;
    } cases[] = {
        {7, 6, 100, true, false},     // C(7,7) = 1
        {7, 3, 100, true, false},     // C(7,4) = 35
        {8, 3, 100, false, true},     // C(8,4) = 70, ids fit a bit set
        {10, 4, 90, false, true},     // C(10,5) = 252: numbers 1..90
        {14, 6, 224, false, true},    // scores of 14 matches
        {14, 6, 2997, false, false},  // cells of 999 events: counted over cell lists
        {5, 4, 90, true, false},      // duplicates only
    };
    for (const auto& c : cases) {
        IdentityIndex index(c.picks, c.limit, c.ids);
        EXPECT_EQ(index.subsetsPossible(), c.subsets) << c.picks << "/" << c.limit;
        EXPECT_EQ(index.usesBitSets(), c.bits) << c.picks << "/" << c.limit;
    }
}

TEST(IdentityIndex, SwitchesToSubsetsWhereTheyAreFewAndTheCellListsLong) {
    // Few tips and many rows: counting would walk long lists, so the index switches.
    std::mt19937 rng(11);
    IdentityIndex index(3, 2, 12);  // duplicates only
    EXPECT_FALSE(index.usesSubsets());
    std::vector<std::vector<int>> key;
    for (int i = 0; i < 400; ++i) {
        auto row = randomRow(rng, 3, 12);
        bool expected = false;
        for (const auto& k : key) expected = expected || shared(row, k) > 2;
        ASSERT_EQ(index.rejects(row), expected) << i;
        if (!expected) index.add(row), key.push_back(row);
    }
    EXPECT_TRUE(index.usesSubsets());
}
