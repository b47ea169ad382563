// SPDX-License-Identifier: GPL-3.0-or-later
#include "betkey/core/oddslist.h"

#include <cmath>

#include "betkey/core/files.h"
#include "common/core/numtext.h"

namespace betkey {

OddsProduct rowOdds(const std::string& row, const EventTable& table) {
    const size_t picks = (row.size() + 1) / 6;
    float product = 1.0f;
    double wide = 1.0;  // the same product where single precision runs out of range
    for (size_t j = 0; j < picks; ++j) {
        size_t at = 6 * j;
        int event = static_cast<int>(common::wholeNumber(std::string_view(row).substr(at, 3)));
        char letter = row.size() > at + 4 ? row[at + 4] : ' ';
        int column = letter == 'H' ? 1 : letter == 'D' ? 2 : letter == 'V' ? 3 : 0;
        int cell = cellOf(event, column);
        float odds = cell >= 0 && cell <= kMaxCells ? table.odds[static_cast<size_t>(cell)] : 0.0f;
        product *= odds;
        wide *= odds;
    }
    return {product, wide};
}

std::string oddsListLine(std::size_t index, const std::string& row, const EventTable& table) {
    auto product = rowOdds(row, table);
    // Single precision as a rule; a product past its range is shown from the wide one.
    std::string text = std::isfinite(product.single)
                           ? common::formatNumber(product.single, "###0.0")
                           : common::formatNumber(product.wide, "###0.0");
    return " " + common::formatNumber(static_cast<double>(index + 1), "##0") + "  " + text;
}

void refreshOdds(const std::filesystem::path& oddsFile, float fallback, EventTable& table) {
    auto rows = readOddsFile(oddsFile, table.eventCount);
    if (rows) {
        applyOdds(*rows, table);
        return;
    }
    for (int cell = 1; cell <= table.cellCount; ++cell)
        table.odds[static_cast<size_t>(cell)] = fallback;
}

}  // namespace betkey
