// SPDX-License-Identifier: GPL-3.0-or-later
#include "poolkey/core/ownrows.h"

#include <algorithm>
#include <cctype>

#include "common/core/fields.h"
#include "common/core/numtext.h"

namespace poolkey {

namespace {
bool inTable(int row, int col) {
    return row >= 1 && row <= kOwnRows && col >= 1 && col <= kOwnCols;
}
const std::string kEmpty;
}  // namespace

const std::string& OwnRows::cell(int row, int col) const {
    return inTable(row, col) ? cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)]
                             : kEmpty;
}

void OwnRows::setCell(int row, int col, std::string text) {
    if (inTable(row, col))
        cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)] = std::move(text);
}

void OwnRows::clear() {
    for (auto& row : cells_) row.fill(std::string());
}

int OwnRows::lastUsedRow() const {
    for (int r = kOwnRows; r >= 1; --r) {
        const auto& row = cells_[static_cast<size_t>(r - 1)];
        if (std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); }))
            return r;
    }
    return 0;
}

bool OwnRows::insertRow(int row) {
    int last = lastUsedRow();
    if (row < 1 || row > kOwnRows || last >= kOwnRows) return false;
    for (int r = last; r >= row; --r)
        cells_[static_cast<size_t>(r)] = cells_[static_cast<size_t>(r - 1)];
    cells_[static_cast<size_t>(row - 1)].fill(std::string());
    return true;
}

void OwnRows::deleteRow(int row) {
    int last = lastUsedRow();
    if (row < 1 || row > last) return;
    for (int r = row; r < last; ++r)
        cells_[static_cast<size_t>(r - 1)] = cells_[static_cast<size_t>(r)];
    cells_[static_cast<size_t>(last - 1)].fill(std::string());
}

namespace {
// A cell the own rows file can hold: one sign, blanks around it allowed, any letter case.
bool isSign(const std::string& cell) {
    std::string sign = common::trimBlanks(cell);
    return sign == "1" || sign == "2" || sign == "x" || sign == "X";
}
}  // namespace

bool OwnRows::rowEmpty(int row) const {
    for (int c = 1; c <= kOwnCols; ++c)
        if (!common::trimBlanks(cell(row, c)).empty()) return false;
    return true;
}

std::optional<int> firstIncompleteRow(const OwnRows& table) {
    for (int r = 1; r <= kOwnRows; ++r) {
        if (table.rowEmpty(r)) continue;
        for (int c = 1; c <= kOwnCols; ++c)
            if (!isSign(table.cell(r, c))) return r;
    }
    return std::nullopt;
}

std::string incompleteRowMessage(int row) {
    return "Hiba a" + common::signBlankNumber(row) + ". sorban !";
}

std::vector<std::string> ownRowsLines(const OwnRows& table) {
    std::vector<std::string> lines;
    for (int r = 1; r <= kOwnRows; ++r) {
        if (table.rowEmpty(r)) continue;
        std::string line = "\"";
        for (int c = 1; c <= kOwnCols; ++c) {
            std::string sign = common::trimBlanks(table.cell(r, c));
            std::transform(sign.begin(), sign.end(), sign.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            line += " " + sign;
        }
        lines.push_back(line + "\"");
    }
    return lines;
}

void loadOwnRows(std::string_view text, OwnRows& table) {
    table.clear();
    common::FieldReader reader(text);
    int r = 0;
    while (auto field = reader.next()) {
        if (++r > kOwnRows) break;
        for (int j = 1; j <= kOwnCols; ++j)
            table.setCell(r, j,
                          std::string(common::midChars(*field, 2 * static_cast<size_t>(j) - 1, 2)));
    }
}

}  // namespace poolkey
