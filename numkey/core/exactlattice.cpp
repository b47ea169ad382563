// SPDX-License-Identifier: GPL-3.0-or-later
#include "numkey/core/exactlattice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "common/core/cpuversions.h"
#include "common/core/hugepages.h"
#include "numkey/core/exacttest.h"

namespace numkey {

namespace {

// Within a word: the subsets without number x, to be moved up to those with it.
constexpr std::array<std::uint64_t, 6> kWithout = {
    0x5555555555555555, 0x3333333333333333, 0x0F0F0F0F0F0F0F0F,
    0x00FF00FF00FF00FF, 0x0000FFFF0000FFFF, 0x00000000FFFFFFFF,
};

// Words per block of the first sweep (256 KB: the block stays in the second-level cache), and
// words taken together from each block in the second (few enough blocks that their pages stay
// in the address cache).
constexpr int kBlockBits = 15;
constexpr std::size_t kChunk = 64;

using Step = std::function<bool(std::int64_t)>;

// The lattice's memory, in pages as large as the system gives: its writes land all over a
// large range, and small pages would cost a page-table walk for nearly every one.
class LatticeMemory {
  public:
    LatticeMemory(std::size_t words, double limit) {
        const std::size_t need = words * sizeof(std::uint64_t);
        const bool huge = need >= common::kHugePage;
        bytes_ = huge ? common::wholeHugePages(need) : (need + 63) / 64 * 64;
        if (static_cast<double>(bytes_) > limit) throw std::bad_alloc();
        data_.reset(static_cast<std::uint64_t*>(huge ? common::allocateHugePages(bytes_)
                                                     : std::aligned_alloc(64, bytes_)));
        if (!data_) throw std::bad_alloc();
    }
    std::uint64_t* data() { return data_.get(); }
    void clear() { std::memset(data_.get(), 0, bytes_); }

  private:
    struct Free {
        void operator()(std::uint64_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint64_t[], Free> data_;
    std::size_t bytes_ = 0;
};

// Marks every subset above a marked one, over `bits` numbers: two sweeps over the memory,
// the first spreading over the numbers within a block, the second over those that tell the
// blocks apart, a few words of every block at a time.
KULCS_WITH_WIDE_VECTORS
bool closeUpwards(std::uint64_t* u, int bits, const Step& step) {
    const int inWord = std::min(bits, 6);
    const int wordBits = std::max(bits - 6, 0);
    const std::size_t words = std::size_t{1} << wordBits;
    const int blockBits = std::min(wordBits, kBlockBits);
    const std::size_t block = std::size_t{1} << blockBits;
    for (std::size_t b0 = 0; b0 < words; b0 += block) {
        std::uint64_t* p = u + b0;
        for (std::size_t i = 0; i < block; ++i) {
            std::uint64_t w = p[i];
            for (int x = 0; x < inWord; ++x)
                w |= (w & kWithout[static_cast<size_t>(x)]) << (1 << x);
            p[i] = w;
        }
        for (int j = 0; j < blockBits; ++j) {
            const std::size_t half = std::size_t{1} << j;
            for (std::size_t base = 0; base < block; base += 2 * half)
                for (std::size_t i = base; i < base + half; ++i) p[i + half] |= p[i];
        }
        if (!step(static_cast<std::int64_t>(block))) return false;
    }
    const int highBits = wordBits - blockBits;
    if (highBits == 0) return true;
    const std::size_t highs = std::size_t{1} << highBits;
    const std::size_t chunk = std::min(kChunk, block);
    for (std::size_t o = 0; o < block; o += chunk) {
        for (int j = 0; j < highBits; ++j) {
            const std::size_t half = std::size_t{1} << j;
            for (std::size_t base = 0; base < highs; base += 2 * half)
                for (std::size_t q = base; q < base + half; ++q) {
                    const std::uint64_t* from = u + (q << blockBits) + o;
                    std::uint64_t* to = u + ((q + half) << blockBits) + o;
                    for (std::size_t l = 0; l < chunk; ++l) to[l] |= from[l];
                }
        }
        if (!step(static_cast<std::int64_t>(chunk * highs))) return false;
    }
    return true;
}

// perLevel[s], s = 0..bits: the marked subsets of s numbers.
KULCS_WITH_POPCOUNT
void countLevels(const std::uint64_t* u, int bits, std::int64_t* perLevel) {
    const int inWord = std::min(bits, 6);
    std::array<std::uint64_t, 7> ofSize{};
    for (int p = 0; p < (1 << inWord); ++p)
        ofSize[static_cast<size_t>(std::popcount(static_cast<unsigned>(p)))] |= std::uint64_t{1}
                                                                                << p;
    const std::size_t words = std::size_t{1} << std::max(bits - 6, 0);
    for (std::size_t i = 0; i < words; ++i) {
        const std::uint64_t w = u[i];
        if (w == 0) continue;
        std::int64_t* at = perLevel + std::popcount(i);
        for (int need = 0; need <= inWord; ++need)
            at[need] += std::popcount(w & ofSize[static_cast<size_t>(need)]);
    }
}

// Marks, in the lattice of the low `bits` positions, the low part of every t-subset of a row
// whose high positions all lie in `high` (a set of positions from `bits` up). Rows hold at
// most 31 positions. `step` is told the subsets marked every thousand rows or so.
bool markSubsets(std::uint64_t* u, const std::vector<RowSet>& rows, int bits, std::uint64_t high,
                 int t, const Step& step) {
    constexpr std::size_t kRowsPerStep = 1024;
    std::array<int, 128> at{};
    std::int64_t marked = 0;
    std::size_t seen = 0;
    for (const RowSet& row : rows) {
        if (++seen % kRowsPerStep == 0) {
            if (!step(marked)) return false;
            marked = 0;
        }
        int k = 0;
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t b = row[static_cast<size_t>(w)]; b; b &= b - 1) {
                const int p = 64 * w + std::countr_zero(b);
                if (p < bits)
                    at[static_cast<size_t>(k++)] = p;
                else if (high >> (p - bits) & 1)
                    at[static_cast<size_t>(k++)] = -1;  // in the draw by its high part
            }
        if (k < t) continue;
        // Every t of the k, as the bits of a number (Gosper's way to the next one).
        for (std::uint32_t pick = (1u << t) - 1; pick < (1u << k);) {
            std::uint64_t mask = 0;
            for (std::uint32_t b = pick; b; b &= b - 1) {
                const int p = at[static_cast<size_t>(std::countr_zero(b))];
                if (p >= 0) mask |= std::uint64_t{1} << p;
            }
            u[mask >> 6] |= std::uint64_t{1} << (mask & 63);
            ++marked;
            const std::uint32_t low = pick & -pick;
            const std::uint32_t up = pick + low;
            pick = up | (((pick ^ up) >> 2) / low);
        }
    }
    return step(marked);
}

}  // namespace

RowSet usedPositions(const std::vector<RowSet>& rows) {
    RowSet used{};
    for (const RowSet& row : rows) used[0] |= row[0], used[1] |= row[1];
    return used;
}

double latticeWork(int used, int thresholds) {
    const int bits = std::min(used, kLatticeBits);
    const double parts = std::ldexp(1.0, used - bits);
    const double words = std::ldexp(1.0, std::max(bits - 6, 0));
    return thresholds * parts * 3 * words;
}

double latticeMarking(const std::vector<RowSet>& rows, int used, int thresholds) {
    const double parts = std::ldexp(1.0, used - std::min(used, kLatticeBits));
    double subsets = 0;
    for (const RowSet& row : rows) {
        const int k = std::popcount(row[0]) + std::popcount(row[1]);
        for (int t = 1; t <= thresholds; ++t) subsets += static_cast<double>(binomial(k, t));
    }
    return parts * subsets;
}

std::optional<std::vector<std::int64_t>> countDrawsByLattice(const std::vector<RowSet>& rows, int c,
                                                             int h, const Step& step,
                                                             int latticeBits, double memoryLimit) {
    // Only the numbers of the rows tell draws apart: the lattice spans those, and a set E of
    // them stands for the C(free, h - |E|) draws that add free numbers to it.
    const RowSet used = usedPositions(rows);
    std::array<int, 128> packed{};
    int u = 0;
    for (int p = 0; p < 128; ++p)
        if (used[static_cast<size_t>(p >> 6)] >> (p & 63) & 1) packed[static_cast<size_t>(p)] = u++;
    std::vector<RowSet> key;
    key.reserve(rows.size());
    int most = 0;
    for (const RowSet& row : rows) {
        RowSet r{};
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t b = row[static_cast<size_t>(w)]; b; b &= b - 1) {
                const int p = packed[static_cast<size_t>(64 * w + std::countr_zero(b))];
                r[static_cast<size_t>(p >> 6)] |= std::uint64_t{1} << (p & 63);
            }
        key.push_back(r);
        most = std::max(most, std::popcount(r[0]) + std::popcount(r[1]));
    }
    const int free = c - u;
    most = std::min(most, h);
    const std::int64_t draws = binomial(c, h);
    std::vector<std::int64_t> atLeast(static_cast<size_t>(most) + 1, 0);
    atLeast[0] = draws;

    const int bits = std::min(u, latticeBits);
    const int highCount = u - bits;
    const std::size_t words = std::size_t{1} << std::max(bits - 6, 0);
    LatticeMemory lattice(words, memoryLimit);
    std::vector<std::int64_t> perLevel(static_cast<size_t>(bits) + 1);
    for (int t = most; t >= 1; --t) {
        std::int64_t n = 0;
        for (std::uint64_t high = 0; high < (std::uint64_t{1} << highCount); ++high) {
            const int inHigh = std::popcount(high);
            // The draws' sizes within this part's lattice, low to high.
            const int lowest = std::max(std::max(0, h - free) - inHigh, 0);
            const int highest = std::min(std::min(h, u) - inHigh, bits);
            if (lowest > highest) {
                if (!step(static_cast<std::int64_t>(3 * words))) return std::nullopt;
                continue;
            }
            lattice.clear();
            if (!markSubsets(lattice.data(), key, bits, high, t, step)) return std::nullopt;
            if (!closeUpwards(lattice.data(), bits, step)) return std::nullopt;
            std::fill(perLevel.begin(), perLevel.end(), 0);
            countLevels(lattice.data(), bits, perLevel.data());
            for (int level = lowest; level <= highest; ++level)
                n += binomial(free, h - inHigh - level) * perLevel[static_cast<size_t>(level)];
            if (!step(static_cast<std::int64_t>(words))) return std::nullopt;
        }
        atLeast[static_cast<size_t>(t)] = n;
        // A draw that holds t numbers of a row holds fewer too.
        if (n == draws) {
            std::fill(atLeast.begin() + 1, atLeast.begin() + t, draws);
            break;
        }
    }
    return atLeast;
}

}  // namespace numkey
