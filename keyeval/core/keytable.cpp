// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/core/keytable.h"

#include <algorithm>

#include "common/core/keyfile.h"
#include "common/core/numtext.h"
#include "common/core/textfile.h"

namespace keyeval {

namespace {
bool inTable(int row, int col) {
    return row >= 1 && row <= kTableRows && col >= 1 && col <= kTableCols;
}
const std::string kEmpty;
}  // namespace

const std::string& KeyTable::cell(int row, int col) const {
    if (!inTable(row, col)) return kEmpty;
    return cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)];
}

void KeyTable::setCell(int row, int col, std::string text) {
    if (inTable(row, col))
        cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)] = std::move(text);
}

int KeyTable::value(int row, int col) const {
    return common::roundClamped(common::leadingNumber(cell(row, col)), -32768, 32767);
}

void KeyTable::clear() {
    for (auto& row : cells_) row.fill(std::string());
}

bool KeyTable::rowEmpty(int row) const {
    for (int c = 1; c <= kTableCols; ++c)
        if (!cell(row, c).empty()) return false;
    return true;
}

int KeyTable::lastUsedRow() const {
    // Any cell counts: a row typed from its second cell on is moved by an insert or a delete
    // like every other row, never overwritten.
    for (int r = kTableRows; r >= 1; --r)
        if (!rowEmpty(r)) return r;
    return 0;
}

bool KeyTable::insertRow(int row) {
    if (row < 1 || row > kTableRows) return false;
    int last = lastUsedRow();
    if (last >= kTableRows) return false;
    for (int r = last; r >= row; --r)
        cells_[static_cast<size_t>(r)] = cells_[static_cast<size_t>(r - 1)];
    cells_[static_cast<size_t>(row - 1)].fill(std::string());
    return true;
}

void KeyTable::deleteRow(int row) {
    int last = lastUsedRow();
    if (row < 1 || row > last) return;
    for (int r = row; r < last; ++r)
        cells_[static_cast<size_t>(r - 1)] = cells_[static_cast<size_t>(r)];
    cells_[static_cast<size_t>(last - 1)].fill(std::string());
}

std::optional<int> firstRowInError(const KeyTable& table, SaveKind kind, bool orderCheckOff) {
    // Every row that holds something is saved, whatever stands above it; a row whose first
    // cell is empty but which holds numbers is a gap.
    for (int r = 1; r <= kTableRows; ++r) {
        if (table.rowEmpty(r)) continue;
        bool error = false;
        bool seenEmpty = false;
        for (int c = 1; c <= kTableCols && !error; ++c) {
            bool empty = table.cell(r, c).empty();
            if (empty) {
                seenEmpty = true;
                continue;
            }
            int v = table.value(r, c);
            error = seenEmpty || v > kHighestNumber || v < 0;
        }
        if (!error && !orderCheckOff) {
            for (int c = 2; c <= kTableCols; ++c) {
                bool before = table.cell(r, c - 1).empty(), here = table.cell(r, c).empty();
                // "Rögzít és kilép" looks only up to the first empty cell; "Rögzít" also
                // checks that nothing follows it, which the gap test above already did.
                if (before || here) {
                    if (kind == SaveKind::SaveAndClose) break;
                    continue;
                }
                if (table.value(r, c - 1) >= table.value(r, c)) {
                    error = true;
                    break;
                }
            }
        }
        if (error) return r;
    }
    return std::nullopt;
}

std::string rowErrorMessage(int row) { return "Hiba a" + common::signBlankNumber(row) + " sorban"; }

std::vector<std::string> keyFileLines(const KeyTable& table) {
    std::vector<std::string> lines;
    for (int r = 1; r <= kTableRows; ++r) {
        // Empty rows between filled ones are left out; the rows after them are kept.
        if (table.cell(r, 1).empty()) continue;
        std::string line;
        for (int c = 1; c <= kTableCols && !table.cell(r, c).empty(); ++c)
            line += common::formatNumber(static_cast<double>(table.value(r, c)), "00") + " ";
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {
// Places key rows into the table one after the other; false once no later row can change it.
class TableLoader {
  public:
    explicit TableLoader(KeyTable& table) : table_(table) { table_.clear(); }
    bool add(std::string_view row) {
        if (row_ == kTableRows) {
            result.notAllFits = true;  // a row past the table
            return false;
        }
        ++row_;
        const int count = common::keyRowCount(row);
        common::keyRowNumbers(row, static_cast<std::size_t>(count), numbers_);
        numbers_.resize(static_cast<std::size_t>(count), 0);
        for (int k = 1; k <= count; ++k) {
            int n = numbers_[static_cast<size_t>(k - 1)];
            if (n > kHighestNumber) {
                result.stop = LoadStop{std::string(row)};
                return false;
            }
            if (k <= kTableCols)
                table_.setCell(row_, k, common::formatNumber(static_cast<double>(n), "00"));
            else
                result.notAllFits = true;
        }
        return true;
    }
    LoadResult result;

  private:
    KeyTable& table_;
    int row_ = 0;
    std::vector<int> numbers_;
};
}  // namespace

LoadResult loadKeyText(std::string_view text, KeyTable& table) {
    TableLoader loader(table);
    for (const auto& row : common::keyFileRows(text))
        if (!loader.add(row)) break;
    return loader.result;
}

std::optional<LoadResult> loadKeyFile(const std::filesystem::path& path, KeyTable& table,
                                      ReadProgress* progress) {
    common::TextFileReader reader(path, std::size_t{64} << 10,
                                  common::TextFileReader::LongLines::Cut);
    if (!reader.isOpen()) return std::nullopt;
    TableLoader loader(table);
    // A line of a gigabyte, or a long run of empty lines, brings no row for a long while, only
    // pieces: the stop is looked at after each piece and ends the reading there.
    if (!common::forEachKeyFileRowIn(
            reader, [&](std::string_view row) { return loader.add(row); },
            [&](std::string&) {
                tellBytes(progress, reader);
                return !stopped(progress);
            },
            std::size_t{64} << 10))
        return std::nullopt;
    if (stopped(progress)) return std::nullopt;
    // A cut line lost what stood past its first 64 KB (unless the load stopped before it).
    if (reader.longLines() > 0 && !loader.result.stop) loader.result.notAllFits = true;
    return loader.result;
}

std::string notAllFitsMessage() {
    return "Az állományból csak az első 999 sor és soronként 10 szám fér a táblázatba !";
}

std::string loadStopMessage(const LoadStop& stop) {
    return "90-nél nagyobb szám van a kulcsban !\r" + stop.line;
}

void randomFill(KeyTable& table, int rows, int perRow, int maxNumber, common::RandomSource& rng) {
    table.clear();
    rows = std::clamp(rows, 0, kTableRows);
    perRow = std::clamp(perRow, 0, std::min(kTableCols, maxNumber));
    for (int r = 1; r <= rows; ++r) {
        std::vector<int> numbers;
        while (static_cast<int>(numbers.size()) < perRow) {
            int x = rng.draw(maxNumber);
            if (std::find(numbers.begin(), numbers.end(), x) == numbers.end()) numbers.push_back(x);
        }
        std::sort(numbers.begin(), numbers.end());
        for (int c = 1; c <= perRow; ++c)
            table.setCell(r, c, std::to_string(numbers[static_cast<size_t>(c - 1)]));
    }
}

}  // namespace keyeval
