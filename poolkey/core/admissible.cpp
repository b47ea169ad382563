// SPDX-License-Identifier: GPL-3.0-or-later
#include "poolkey/core/admissible.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "poolkey/core/generator.h"

namespace poolkey {

namespace {

// The limits of a whole row, as "Generálás" applies them.
struct RowLimits {
    explicit RowLimits(const Validation& v) : v_(v) {}
    // A non-leading pick is refused once it would pass the limit, so a row may hold any number
    // of non-leading cells up to the limit, and none when the limit is below 1.
    int maxNonLead() const {
        return v_.maxNonLead < 0 ? 0 : static_cast<int>(std::floor(std::min(v_.maxNonLead, 13.0)));
    }
    bool signs(int ones, int xs, int twos) const {
        return within(0, ones) && within(1, xs) && within(2, twos);
    }

  private:
    bool within(int k, int n) const {
        return n >= v_.signMin[static_cast<std::size_t>(k)] &&
               n <= v_.signMax[static_cast<std::size_t>(k)];
    }
    const Validation& v_;
};

}  // namespace

bool rowWithinLimits(const Validation& v, const std::array<int, 3>& signs, int nonLead) {
    const RowLimits limits(v);
    return nonLead <= limits.maxNonLead() && limits.signs(signs[0], signs[1], signs[2]);
}

std::int64_t admissibleRowCount(const PoolTable& table, const Validation& v) {
    const RowLimits limits(v);
    const int maxNonLead = limits.maxNonLead();
    constexpr int kSide = kEvents + 1;
    // Rows counted event by event over (non-leading cells, ones, xs).
    const std::size_t states = kSide * kSide * kSide;
    auto at = [](int nl, int ones, int xs) {
        return static_cast<std::size_t>((nl * kSide + ones) * kSide + xs);
    };
    std::vector<std::int64_t> ways(states, 0), next(states);
    ways[at(0, 0, 0)] = 1;
    for (int e = 1; e <= kEvents; ++e) {
        std::fill(next.begin(), next.end(), 0);
        for (int nl = 0; nl < e; ++nl)
            for (int ones = 0; ones < e; ++ones)
                for (int xs = 0; ones + xs < e; ++xs) {
                    const std::int64_t w = ways[at(nl, ones, xs)];
                    if (w == 0) continue;
                    for (int col = 1; col <= 3; ++col) {
                        auto cell = static_cast<std::size_t>(cellOf(e, col));
                        if (table.tipMark[cell] != 1) continue;
                        const int n = nl + (table.nonLeadMark[cell] == 1);
                        if (n > maxNonLead) continue;
                        next[at(n, ones + (col == 1), xs + (col == 2))] += w;
                    }
                }
        ways.swap(next);
    }
    std::int64_t count = 0;
    for (int nl = 0; nl <= maxNonLead; ++nl)
        for (int ones = 0; ones <= kEvents; ++ones)
            for (int xs = 0; ones + xs <= kEvents; ++xs)
                if (limits.signs(ones, xs, kEvents - ones - xs)) count += ways[at(nl, ones, xs)];
    return count;
}

AdmissibleRows::AdmissibleRows(const PoolTable& table, const Validation& v)
    : count_(admissibleRowCount(table, v)) {
    const RowLimits limits(v);
    const int maxNonLead = limits.maxNonLead();
    auto rowWithin = [&](int ones, int xs, int twos) { return limits.signs(ones, xs, twos); };

    // fewest[open][d1][dx]: the fewest non-leading cells with which the events of `open` give
    // d1 "1" and dx "x" signs, built up by taking off the lowest event of the set.
    constexpr std::int8_t kNone = 127;
    const unsigned sets = 1u << kEvents;
    std::vector<std::int8_t> fewest(sets * kSide * kSide, kNone);
    fewest[index(0, 0, 0)] = 0;
    for (unsigned open = 1; open < sets; ++open) {
        const int e = std::countr_zero(open) + 1;
        const unsigned rest = open & (open - 1);
        const int size = std::popcount(open);
        for (int d1 = 0; d1 <= size; ++d1)
            for (int dx = 0; d1 + dx <= size; ++dx) {
                int best = kNone;
                for (int col = 1; col <= 3; ++col) {
                    auto cell = static_cast<std::size_t>(cellOf(e, col));
                    if (table.tipMark[cell] != 1) continue;
                    const int r1 = d1 - (col == 1), rx = dx - (col == 2);
                    if (r1 < 0 || rx < 0 || r1 + rx > size - 1) continue;
                    const int before = fewest[index(rest, r1, rx)];
                    if (before == kNone) continue;
                    best = std::min(best, before + (table.nonLeadMark[cell] == 1));
                }
                fewest[index(open, d1, dx)] = static_cast<std::int8_t>(best);
            }
    }

    slack_.assign(sets * kSide * kSide, -1);
    for (unsigned open = 0; open < sets; ++open) {
        const int size = std::popcount(open);
        const int done = kEvents - size;
        for (int ones = 0; ones <= done; ++ones)
            for (int xs = 0; ones + xs <= done; ++xs) {
                const int twos = done - ones - xs;
                int most = -1;
                for (int d1 = 0; d1 <= size; ++d1)
                    for (int dx = 0; d1 + dx <= size; ++dx) {
                        const int need = fewest[index(open, d1, dx)];
                        if (need == kNone || maxNonLead - need <= most) continue;
                        if (rowWithin(ones + d1, xs + dx, twos + size - d1 - dx))
                            most = maxNonLead - need;
                    }
                slack_[index(open, ones, xs)] = static_cast<std::int8_t>(most);
            }
    }
}

}  // namespace poolkey
