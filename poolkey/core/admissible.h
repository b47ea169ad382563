// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which rows the sign limits and the non-leading limit admit: how many there are, and whether
// a row being built can still become one of them.

#include <array>
#include <cstdint>
#include <vector>

#include "poolkey/core/pooltable.h"

namespace poolkey {

struct Validation;

// True when a whole row with `signs` "1", "x" and "2" signs and `nonLead` non-leading cells
// meets the limits as "Generálás" applies them.
bool rowWithinLimits(const Validation& v, const std::array<int, 3>& signs, int nonLead);

// The number of rows with one marked cell per event that meet every limit.
std::int64_t admissibleRowCount(const PoolTable& table, const Validation& v);

class AdmissibleRows {
  public:
    AdmissibleRows(const PoolTable& table, const Validation& v);

    // The number of rows with one marked cell per event that meet every limit.
    std::int64_t count() const { return count_; }

    // True when a row that holds `nonLead` non-leading cells, `ones` "1" and `xs` "x" signs in
    // the events outside `openEvents` (bit e - 1 for event e) can be completed within the limits
    // by one marked cell in each event of `openEvents`.
    bool completable(unsigned openEvents, int nonLead, int ones, int xs) const {
        return nonLead <= slack_[index(openEvents, ones, xs)];
    }

  private:
    static constexpr int kSide = kEvents + 1;
    static std::size_t index(unsigned open, int ones, int xs) {
        return (static_cast<std::size_t>(open) * kSide + static_cast<std::size_t>(ones)) * kSide +
               static_cast<std::size_t>(xs);
    }
    // Per set of open events and (ones, xs) of the rest: the most non-leading cells the rest may
    // hold so that some completion meets the limits; -1 when none does.
    std::vector<std::int8_t> slack_;
    std::int64_t count_ = 0;
};

}  // namespace poolkey
