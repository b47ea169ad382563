#include "numkey/core/exactlattice.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "numkey/core/exacttest.h"
#include "numkey/core/popcount.h"

namespace numkey {

namespace {

// Within a word: the subsets without number x, to be moved up to those with it.
constexpr std::array<std::uint64_t, 6> kWithout = {
    0x5555555555555555, 0x3333333333333333, 0x0F0F0F0F0F0F0F0F,
    0x00FF00FF00FF00FF, 0x0000FFFF0000FFFF, 0x00000000FFFFFFFF,
};

// Words per block of the first sweep (32 KB: the block stays in the first-level cache), and
// words taken together from each block in the second.
constexpr int kBlockBits = 12;
constexpr std::size_t kChunk = 8;

using Step = std::function<bool(std::int64_t)>;

// Marks every subset above a marked one, over `bits` numbers: two sweeps over the memory,
// the first spreading over the numbers within a block, the second over those that tell the
// blocks apart, a few words of every block at a time.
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

// The marked subsets of `level` numbers.
NUMKEY_WITH_POPCOUNT
std::int64_t countLevel(const std::uint64_t* u, int bits, int level) {
    const int inWord = std::min(bits, 6);
    std::array<std::uint64_t, 7> ofSize{};
    for (int p = 0; p < (1 << inWord); ++p)
        ofSize[static_cast<size_t>(std::popcount(static_cast<unsigned>(p)))] |= std::uint64_t{1}
                                                                                << p;
    const std::size_t words = std::size_t{1} << std::max(bits - 6, 0);
    std::int64_t n = 0;
    for (std::size_t i = 0; i < words; ++i) {
        const int need = level - std::popcount(i);
        if (need >= 0 && need <= inWord)
            n += std::popcount(u[i] & ofSize[static_cast<size_t>(need)]);
    }
    return n;
}

// Marks, in the lattice of the low `bits` positions, the low part of every t-subset of a row
// whose high positions all lie in `high` (a set of positions from `bits` up).
void markSubsets(std::uint64_t* u, const std::vector<RowSet>& rows, int bits, std::uint64_t high,
                 int t) {
    std::array<int, 128> at{};
    for (const RowSet& row : rows) {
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
            const std::uint32_t low = pick & -pick;
            const std::uint32_t up = pick + low;
            pick = up | (((pick ^ up) >> 2) / low);
        }
    }
}

}  // namespace

double latticeWork(int c, int thresholds) {
    const int bits = std::min(c, kLatticeBits);
    const double parts = std::ldexp(1.0, c - bits);
    const double words = std::ldexp(1.0, std::max(bits - 6, 0));
    return thresholds * parts * 3 * words;
}

std::optional<std::vector<std::int64_t>> countDrawsByLattice(const std::vector<RowSet>& rows, int c,
                                                             int h, const Step& step,
                                                             int latticeBits) {
    int most = 0;
    for (const RowSet& row : rows)
        most = std::max(most, std::popcount(row[0]) + std::popcount(row[1]));
    most = std::min(most, h);
    const std::int64_t draws = binomial(c, h);
    std::vector<std::int64_t> atLeast(static_cast<size_t>(most) + 1, 0);
    atLeast[0] = draws;

    const int bits = std::min(c, latticeBits);
    const int highCount = c - bits;
    const std::size_t words = std::size_t{1} << std::max(bits - 6, 0);
    std::vector<std::uint64_t> lattice(words);
    for (int t = most; t >= 1; --t) {
        std::int64_t n = 0;
        for (std::uint64_t high = 0; high < (std::uint64_t{1} << highCount); ++high) {
            const int inHigh = std::popcount(high);
            const int level = h - inHigh;
            if (level < 0 || level > bits) {
                if (!step(static_cast<std::int64_t>(3 * words))) return std::nullopt;
                continue;
            }
            std::fill(lattice.begin(), lattice.end(), 0);
            markSubsets(lattice.data(), rows, bits, high, t);
            if (!closeUpwards(lattice.data(), bits, step)) return std::nullopt;
            n += countLevel(lattice.data(), bits, level);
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
