// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The odds list: the combined odds of every key row, and the odds it multiplies.

#include <filesystem>
#include <string>

#include "betkey/core/eventtable.h"

namespace betkey {

// Product of the odds of a row's picks, in single precision, and in double precision for
// products beyond the single range.
struct OddsProduct {
    float single;
    double wide;
};
OddsProduct rowOdds(const std::string& row, const EventTable& table);

// The list line of the key row at `index` (0-based): a blank, the position formatted "##0",
// two blanks and the product formatted "###0.0", as " 1  3.0".
std::string oddsListLine(std::size_t index, const std::string& row, const EventTable& table);

// Takes the odds afresh from the odds file; without the file every cell gets `fallback` (the
// fixed odds value). The grid is not involved.
void refreshOdds(const std::filesystem::path& oddsFile, float fallback, EventTable& table);

}  // namespace betkey
