// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/keyfile.h"

#include <algorithm>

#include "common/core/fields.h"
#include "common/core/numtext.h"
#include "common/core/textfile.h"

namespace common {

std::vector<std::string> keyFileRows(std::string_view text) {
    std::vector<std::string> rows;
    FieldReader reader(text);
    while (auto field = reader.next()) rows.emplace_back(*field);
    return rows;
}

void keyRowNumbers(std::string_view row, std::size_t maxSlots, std::vector<int>& out) {
    out.clear();
    // A row of plain ASCII has its slots three bytes apart.
    if (asciiPrefix(row) == row.size()) {
        for (std::size_t at = 0; at < row.size() && out.size() < maxSlots; at += 3)
            out.push_back(asciiSlotNumber(row, at));
        return;
    }
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::size_t i = 0;
    while (i < row.size() && out.size() < maxSlots) {
        // A slot of plain ASCII is three bytes (or what is left of the row).
        const std::size_t end = std::min(i + 3, row.size());
        if (std::all_of(row.begin() + static_cast<std::ptrdiff_t>(i),
                        row.begin() + static_cast<std::ptrdiff_t>(end), ascii)) {
            out.push_back(asciiSlotNumber(row, i));
            i = end;
            continue;
        }
        const std::size_t start = i;
        for (int c = 0; c < 3 && i < row.size(); ++c) {
            ++i;
            while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
        }
        out.push_back(roundClamped(leadingNumber(row.substr(start, i - start)), -32768, 32767));
    }
}

bool forEachKeyFileRow(const std::filesystem::path& path,
                       const std::function<bool(std::string_view)>& row, std::size_t maxRowBytes) {
    return forEachKeyFileRowOf(path, row, maxRowBytes);
}

int keyRowCount(std::string_view row) { return static_cast<int>((charCount(row) + 1) / 3); }

std::string keyRowText(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += formatNumber(static_cast<double>(n), "00") + " ";
    return text;
}

}  // namespace common
