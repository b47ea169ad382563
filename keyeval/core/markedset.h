// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marked set file: the texts of the twenty winning-number boxes, one per line.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "keyeval/core/evaluation.h"

namespace keyeval {

std::vector<std::string> markedSetLines(const std::array<std::string, kWinningBoxes>& boxes);

// The boxes a marked set file gives: a line that is a number above 0 as it was read ("05"
// stays "05"), anything else empty; boxes past the end of the file stay empty.
std::array<std::string, kWinningBoxes> restoreMarkedSet(std::string_view text);

}  // namespace keyeval
