#include "common/core/keyfile.h"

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
    const auto isContinuation = [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    };
    std::size_t i = 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < row.size() && out.size() < maxSlots) {
        // The written forms "05 " and " 05" (numkey's rows start with a blank): the two digits
        // are the number itself.
        if (i + 3 <= row.size()) {
            const char a = row[i], b = row[i + 1], c = row[i + 2];
            if (digit(a) && digit(b) && c == ' ') {
                out.push_back((a - '0') * 10 + (b - '0'));
                i += 3;
                continue;
            }
            if (a == ' ' && digit(b) && digit(c)) {
                out.push_back((b - '0') * 10 + (c - '0'));
                i += 3;
                continue;
            }
        }
        // The last slot of a row whose end blank was trimmed: "05".
        if (i + 2 == row.size() && digit(row[i]) && digit(row[i + 1])) {
            out.push_back((row[i] - '0') * 10 + (row[i + 1] - '0'));
            break;
        }
        const std::size_t start = i;
        for (int c = 0; c < 3 && i < row.size(); ++c) {
            ++i;
            while (i < row.size() && isContinuation(row[i])) ++i;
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
