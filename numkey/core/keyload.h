// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// numkey's side of the key file: reading a key back into the first row page and rebuilding the
// chosen numbers and the game type from its rows.

#include <string>
#include <string_view>
#include <vector>

#include "common/core/textfile.h"
#include "numkey/core/selection.h"

namespace numkey {

struct KeyLoad {
    std::vector<std::string> rows;  // at most one page
    bool tooMany = false;           // the file holds more rows than a page takes
};
KeyLoad readKeyRows(std::string_view text);
// What is read of a key file: one line more than a page takes rows (every line holds at
// least one row), within 64 MB.
common::ReadLimit keyFileLimit();
// What the auxiliary list reads of a file: as many lines as a whole key has rows.
common::ReadLimit listFileLimit();

// numkey's count of numbers in a row: (length + 1) / 3 rounded to the nearest whole number.
int rowNumberCount(std::string_view row);

// Marks the numbers of the rows chosen (only those; numbers outside 1..90 are skipped) and
// counts them. Returns the game type of the last row, or `gameType` for no rows.
int rebuildChosen(Selection& selection, const std::vector<std::string>& rows, int gameType);

}  // namespace numkey
