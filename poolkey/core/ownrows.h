// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The own rows table: up to 999 pools rows of 14 signs typed by the player, the checks before
// saving, the own rows file lines and loading.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace poolkey {

inline constexpr int kOwnRows = 999;
inline constexpr int kOwnCols = 14;

class OwnRows {
  public:
    const std::string& cell(int row, int col) const;
    void setCell(int row, int col, std::string text);
    void clear();
    // No cell of the row holds anything but blanks.
    bool rowEmpty(int row) const;
    // The highest row with any cell not empty (blanks count: the grid shows them); 0 for none.
    int lastUsedRow() const;
    // Refused (false) when row 999 is in use: no row may fall off the table.
    bool insertRow(int row);
    // Nothing happens below the last used row.
    void deleteRow(int row);

  private:
    // Default-constructed strings are empty; no initializer (clang 14 fails on one this large).
    std::array<std::array<std::string, kOwnCols>, kOwnRows> cells_;
};

// The first row that holds something but not one sign 1, x or 2 in each of its 14 cells: a gap,
// an empty column 1 (its signs would be lost), or a cell of other characters (a loaded file
// can bring any two, which would be saved out of their columns): "Hiba a 5. sorban !". Wholly
// empty rows are no error: they are left out of the file.
std::optional<int> firstIncompleteRow(const OwnRows& table);
std::string incompleteRowMessage(int row);

// The own rows file: each row as a quote, a blank and the sign for every column (trimmed,
// lower case), and a closing quote; wholly empty rows are left out, the rows below them kept.
std::vector<std::string> ownRowsLines(const OwnRows& table);

// Loads an own rows file: each field is a row, cell j taking characters 2j-1 and 2j. Lines
// past row 999 do not fit and are skipped.
void loadOwnRows(std::string_view text, OwnRows& table);

}  // namespace poolkey
