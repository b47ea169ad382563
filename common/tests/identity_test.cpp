// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using common::IdentityIndex;
using common::IdentityLayout;
using Method = IdentityIndex::Method;

namespace {
int shared(const std::vector<int>& a, const std::vector<int>& b) {
    int n = 0;
    for (int x : a) n += static_cast<int>(std::count(b.begin(), b.end(), x));
    return n;
}

// A program's ids: `groups` groups of `width` ids, of which the marked ones may stand in a row,
// one per group, as the generators draw them.
struct Universe {
    int groups, width;
    std::vector<char> marked;  // by id

    IdentityLayout layout() const { return {groups * width, width, marked}; }

    std::vector<int> draw(std::mt19937& rng, int picks) const {
        std::vector<int> row;
        std::vector<char> used(static_cast<size_t>(groups), 0);
        while (static_cast<int>(row.size()) < picks) {
            int id = static_cast<int>(rng() % static_cast<unsigned>(groups * width)) + 1;
            int g = (id - 1) / width;
            if (!marked[static_cast<size_t>(id)] || used[static_cast<size_t>(g)]) continue;
            used[static_cast<size_t>(g)] = 1;
            row.push_back(id);
        }
        std::sort(row.begin(), row.end());
        return row;
    }
};

// Marks each id with the given chance, keeping at least `perGroup` ids of every group of the
// first `needGroups` groups marked so that a row can always be drawn.
Universe universe(std::mt19937& rng, int groups, int width, double chance, int needGroups) {
    Universe u{groups, width, std::vector<char>(static_cast<size_t>(groups * width) + 1, 0)};
    std::uniform_real_distribution<double> p(0, 1);
    for (int g = 0; g < groups; ++g) {
        bool any = false;
        for (int c = 1; c <= width; ++c) {
            bool m = p(rng) < chance;
            u.marked[static_cast<size_t>(g * width + c)] = m;
            any = any || m;
        }
        if (!any && g < needGroups)
            u.marked[static_cast<size_t>(g * width + 1 +
                                         static_cast<int>(rng() % unsigned(width)))] = 1;
    }
    return u;
}

// Draws candidates as a generator does and checks every answer against comparing with every
// row; returns the rows accepted.
int checkAgainstBruteForce(IdentityIndex& index, const Universe& u, int picks, int limit,
                           int candidates, std::mt19937& rng, const std::string& what) {
    std::vector<std::vector<int>> key;
    for (int i = 0; i < candidates; ++i) {
        auto row = u.draw(rng, picks);
        bool expected = false;
        for (const auto& k : key)
            if (shared(row, k) > std::max(limit, 0)) {
                expected = true;
                break;
            }
        EXPECT_EQ(index.rejects(row), expected) << what << " candidate " << i;
        if (index.rejects(row) != expected) return -1;
        if (!expected) {
            index.add(row);
            key.push_back(row);
        }
    }
    return static_cast<int>(key.size());
}
}  // namespace

// Each program's setting, over random markings and seeds: the index refuses exactly the rows
// that comparing with every stored row refuses, whichever method it took.
TEST(IdentityIndex, AgreesWithComparingEveryRowInEveryProgram) {
    const struct {
        const char* program;
        int groups, width, minPicks, maxPicks;
        double chance;
    } programs[] = {
        {"numkey", 90, 1, 1, 10, 0.35},  {"poolkey", 13, 3, 13, 13, 0.6},
        {"betkey", 40, 3, 1, 14, 0.5},   {"betkey many", 999, 3, 2, 14, 0.05},
        {"scorekey", 14, 16, 1, 6, 0.3},
    };
    std::mt19937 rng(20261213);
    int methodsSeen[5] = {};
    for (const auto& p : programs) {
        for (int trial = 0; trial < 40; ++trial) {
            const int picks =
                p.minPicks + static_cast<int>(rng() % unsigned(p.maxPicks - p.minPicks + 1));
            const int limit = static_cast<int>(rng() % unsigned(picks + 1)) - 1;  // -1 .. picks-1
            Universe u = universe(rng, p.groups, p.width, p.chance, p.groups);
            // Small expected sizes make the index outgrow its first choice along the way.
            const std::size_t expected = 1u << (rng() % 12);
            IdentityIndex index(picks, limit, u.layout(), expected);
            const std::string what = std::string(p.program) + " t=" + std::to_string(picks) +
                                     " m=" + std::to_string(limit) +
                                     " expected=" + std::to_string(expected);
            int accepted = checkAgainstBruteForce(index, u, picks, limit, 700, rng, what);
            ASSERT_GT(accepted, 0) << what;
            ++methodsSeen[static_cast<int>(index.method())];
        }
    }
    // The table reaches every way of indexing.
    for (Method m : {Method::Bitmap, Method::Hash})
        EXPECT_GT(methodsSeen[static_cast<int>(m)], 0) << static_cast<int>(m);
}

// The ways that compare stored rows are taken only where no table fits; they must still agree.
TEST(IdentityIndex, ComparesRowsOnlyWhereNoTableFits) {
    std::mt19937 rng(7);
    const struct {
        int groups, width, picks, limit;
        std::size_t rows;
        Method expected;
    } cases[] = {
        {90, 1, 10, 4, 327360, Method::Bitmap},     // C(90,5) bits: 5.5 MB
        {90, 1, 10, 5, 327360, Method::Bitmap},     // C(90,6) bits: 78 MB beats hashing 69 M keys
        {90, 1, 10, 5, 1000, Method::Hash},         // 210 000 keys beat a 78 MB bitmap
        {90, 1, 10, 6, 327360, Method::Hash},       // C(90,7) bits would be 934 MB
        {13, 3, 13, 10, 32736, Method::Bitmap},     // C(13,11) x 3^11 bits
        {14, 16, 6, 3, 32736, Method::Hash},        // scores: 16^4 x C(14,4) bits is too many
        {999, 3, 14, 6, 32736, Method::CountScan},  // 3432 subsets a row over 2997 cells
        {60, 3, 14, 6, 32736, Method::BitScan},     // the same over 180 cells
        {999, 3, 12, 5, 32736, Method::Hash},       // 924 subsets a row still hash
        {999, 3, 13, 5, 32736, Method::CountScan},  // 1716 do not
        {90, 1, 5, 5, 1000, Method::Never},
    };
    for (const auto& c : cases) {
        Universe u{c.groups, c.width, std::vector<char>(size_t(c.groups * c.width) + 1, 1)};
        IdentityIndex index(c.picks, c.limit, u.layout(), c.rows);
        EXPECT_EQ(index.method(), c.expected) << c.groups << "x" << c.width << " t=" << c.picks
                                              << " m=" << c.limit << " rows=" << c.rows;
        if (index.method() == Method::BitScan || index.method() == Method::CountScan) {
            IdentityIndex small(c.picks, c.limit, u.layout(), c.rows);
            EXPECT_GT(checkAgainstBruteForce(small, u, c.picks, c.limit, 500, rng, "scan"), 0);
        }
        EXPECT_LE(index.plan(c.rows).bytes, std::size_t{256} << 20);
    }
}

// Only marked ids take part in the ranks: few tips over many events still rank into a bitmap,
// and a row holding an id outside the layout is refused loudly instead of answering wrong.
TEST(IdentityIndex, RanksOnlyTheMarkedIds) {
    Universe all{999, 3, std::vector<char>(2998, 1)};
    Universe few{999, 3, std::vector<char>(2998, 0)};
    for (int id = 1; id <= 60; ++id) few.marked[static_cast<size_t>(id)] = 1;
    IdentityIndex wide(8, 3, all.layout(), 32736), narrow(8, 3, few.layout(), 32736);
    EXPECT_EQ(wide.method(), Method::Hash);
    EXPECT_EQ(narrow.method(), Method::Bitmap);  // C(20,4) x 3^4 bits
    std::mt19937 rng(3);
    EXPECT_GT(checkAgainstBruteForce(narrow, few, 8, 3, 600, rng, "narrow"), 0);
    EXPECT_THROW(narrow.rejects({1, 4, 7, 10, 13, 16, 19, 100}), std::invalid_argument);
}
