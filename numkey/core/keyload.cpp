// SPDX-License-Identifier: GPL-3.0-or-later
#include "numkey/core/keyload.h"

#include "common/core/fields.h"
#include "common/core/keyfile.h"
#include "common/core/numtext.h"
#include "numkey/core/generator.h"

namespace numkey {

KeyLoad readKeyRows(std::string_view text) {
    KeyLoad load;
    common::FieldReader reader(text);
    while (auto field = reader.next()) {
        if (load.rows.size() >= kPageRows) {
            load.tooMany = true;
            break;
        }
        load.rows.emplace_back(*field);
    }
    return load;
}

common::ReadLimit keyFileLimit() {
    common::ReadLimit limit;
    limit.maxLines = kPageRows + 1;
    limit.maxBytes = std::size_t{64} << 20;
    return limit;
}

common::ReadLimit listFileLimit() {
    common::ReadLimit limit;
    limit.maxLines = static_cast<std::size_t>(kMaxTickets);
    return limit;
}

int rowNumberCount(std::string_view row) {
    return common::roundClamped((static_cast<double>(common::charCount(row)) + 1) / 3, 0, 32767);
}

int rebuildChosen(Selection& selection, const std::vector<std::string>& rows, int gameType) {
    selection.chosen.fill(0);
    std::vector<int> numbers;
    for (const auto& row : rows) {
        gameType = rowNumberCount(row);
        common::keyRowNumbers(row, static_cast<std::size_t>(gameType), numbers);
        for (int n : numbers)
            if (n >= 1 && n <= kNumbers) selection.chosen[static_cast<size_t>(n)] = 1;
    }
    selection.chosenCount = 0;
    for (int n = 1; n <= kNumbers; ++n)
        selection.chosenCount += selection.chosen[static_cast<size_t>(n)];
    return gameType;
}

}  // namespace numkey
