// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/core/markedset.h"

#include "common/core/fields.h"
#include "common/core/numtext.h"

namespace keyeval {

std::vector<std::string> markedSetLines(const std::array<std::string, kWinningBoxes>& boxes) {
    return {boxes.begin(), boxes.end()};
}

std::array<std::string, kWinningBoxes> restoreMarkedSet(std::string_view text) {
    std::array<std::string, kWinningBoxes> boxes;
    common::FieldReader reader(text);
    for (auto& box : boxes) {
        auto field = reader.next();
        if (!field) break;
        if (common::isNumericText(*field) && common::leadingNumber(*field) > 0)
            box = std::string(*field);
    }
    return boxes;
}

}  // namespace keyeval
