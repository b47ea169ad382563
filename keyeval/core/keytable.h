// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key recording table: 999 rows of up to ten numbers as the player types them, with the
// row operations, the checks before saving, the key file lines, loading and the random fill.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/random.h"
#include "keyeval/core/readprogress.h"

namespace keyeval {

inline constexpr int kTableRows = 999;
inline constexpr int kTableCols = 10;
inline constexpr int kHighestNumber = 90;

class KeyTable {
  public:
    // Cells of rows 1..999 and columns 1..10: "" or a number as text.
    const std::string& cell(int row, int col) const;
    void setCell(int row, int col, std::string text);
    // A cell's number by the leading-number rule (0 for an empty cell).
    int value(int row, int col) const;
    void clear();

    // A row none of whose cells holds anything.
    bool rowEmpty(int row) const;
    // The last row that holds anything, in any cell; 0 when there is none.
    int lastUsedRow() const;

    // Moves the rows from `row` down by one and empties `row`. Refused (false) when the last
    // used row is row 999: nothing may fall off the table.
    bool insertRow(int row);
    // Moves the rows below `row` up by one and empties the last used row; nothing happens when
    // `row` lies below the last used row.
    void deleteRow(int row);

  private:
    // Default-constructed strings are empty; no initializer (clang 14 fails on one this large).
    std::array<std::array<std::string, kTableCols>, kTableRows> cells_;
};

// The checks of the two saves, over every row that holds something. Both refuse a row with a gap (a
// number after an empty cell), a number above 90 or a negative one (as a hand-edited file can
// bring), whether the order check is on or not: such rows would be saved short, with a number no
// reader takes, or in slots that read back as other numbers. With the order check on, a number not
// above the one before it is an error too.
enum class SaveKind { Save, SaveAndClose };
// The first row (1-based) in error among the rows to save, or nothing.
std::optional<int> firstRowInError(const KeyTable& table, SaveKind kind, bool orderCheckOff);
// "Hiba a 5 sorban" as the form shows it.
std::string rowErrorMessage(int row);

// The key file lines: each row up to its first empty cell, every number as two digits and a
// blank. Wholly empty rows are left out, and the rows below them kept.
std::vector<std::string> keyFileLines(const KeyTable& table);

// Loads a key file's text from row 1. A number above 90 stops the load: the numbers before it
// stay, and the line comes back for the message. Lines past row 999 and numbers past column
// 10 do not fit the table: they are skipped, and the load says so.
struct LoadStop {
    std::string line;
};
struct LoadResult {
    std::optional<LoadStop> stop;
    bool notAllFits = false;  // rows past 999, numbers past ten, or a line cut short
};
LoadResult loadKeyText(std::string_view text, KeyTable& table);
// The same for the file itself: read no further than the table needs, a line too long for
// any key row cut to its first 64 KB and the reading going on with the next line. Nothing when
// the file cannot be read or `progress` is stopped.
std::optional<LoadResult> loadKeyFile(const std::filesystem::path& path, KeyTable& table,
                                      ReadProgress* progress = nullptr);
// "Az állományból csak az első 999 sor és soronként 10 szám fér a táblázatba !"
std::string notAllFitsMessage();
std::string loadStopMessage(const LoadStop& stop);

// Fills `rows` rows with `perRow` distinct numbers of 1..maxNumber each, ascending, as plain
// digits.
void randomFill(KeyTable& table, int rows, int perRow, int maxNumber, common::RandomSource& rng);

}  // namespace keyeval
