// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact test counted over the lattice of all subsets of the chosen numbers, one bit per
// subset. A draw holds t numbers of some row exactly when its set lies above a t-subset of a
// row; "lies above" spreads by one number at a time, an OR of 64 subsets per machine word.
// Work and memory depend on the count of chosen numbers, not on H, so this way serves the
// settings whose levels would not fit (the draws of a large H are many subsets high up).

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace numkey {

// A key row as the set of its numbers' positions among the chosen numbers.
using RowSet = std::array<std::uint64_t, 2>;

// The lattice spans only the numbers that some row holds. The most subsets held at once: 2^31
// bits, 256 MB; with more numbers it is taken in parts, one for each subset of the highest.
inline constexpr int kLatticeBits = 31;

// The positions that some row holds.
RowSet usedPositions(const std::vector<RowSet>& rows);
// Word operations of a count over `thresholds` thresholds, with `used` positions in the rows.
double latticeWork(int used, int thresholds);

// Subsets of the rows marked by such a count, at most.
double latticeMarking(const std::vector<RowSet>& rows, int used, int thresholds);

// atLeast[t], t = 0..most (most = the longest row, at most h; rows of at most 31 numbers):
// the draws of h of the c positions that hold t numbers of some row; atLeast[0] is every draw.
// `step` is told the words done and the row subsets marked now and then (the units of
// latticeWork and latticeMarking); when it returns false the count stops and gives nothing.
// `latticeBits` bounds the part held at once; a part of more than `memoryLimit` bytes throws
// std::bad_alloc.
std::optional<std::vector<std::int64_t>> countDrawsByLattice(
    const std::vector<RowSet>& rows, int c, int h, const std::function<bool(std::int64_t)>& step,
    int latticeBits = kLatticeBits, double memoryLimit = std::numeric_limits<double>::infinity());

}  // namespace numkey
