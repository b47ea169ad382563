#include "common/core/keyfile.h"

#include "common/core/fields.h"
#include "common/core/numtext.h"

namespace common {

std::vector<std::string> keyFileRows(std::string_view text) {
    std::vector<std::string> rows;
    FieldReader reader(text);
    while (auto field = reader.next()) rows.emplace_back(*field);
    return rows;
}

int keyRowNumber(std::string_view row, int k) {
    if (k < 1) return 0;
    auto slot = midChars(row, 3 * static_cast<std::size_t>(k - 1) + 1, 3);
    return roundClamped(leadingNumber(slot), -32768, 32767);
}

int keyRowCount(std::string_view row) { return static_cast<int>((charCount(row) + 1) / 3); }

std::string keyRowText(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += formatNumber(static_cast<double>(n), "00") + " ";
    return text;
}

}  // namespace common
