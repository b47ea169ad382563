// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lottery key file of the suite: one key row per line, each number as two digits and a
// blank ("01 05 12 33 45 "), read field by field (blanks at both ends dropped, a comma ends a
// row). numkey writes its rows with one more blank in front; the reader drops it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/core/textfile.h"

namespace common {

class TextFileReader;

// The rows of a key file's text, in file order.
std::vector<std::string> keyFileRows(std::string_view text);

// The rows of a key file, in file order, read piece by piece so that only the row at hand is
// held whatever the file's size: the same rows as keyFileRows of the whole text (a row longer
// than `maxRowBytes` keeps its first bytes, and a quoted field does not run on over a line end
// where a piece ends). Each row is a view valid during its call; the reading
// ends where `row` returns false. False when the file cannot be opened, or a read failed on
// the way.
bool forEachKeyFileRow(const std::filesystem::path& path,
                       const std::function<bool(std::string_view)>& row,
                       std::size_t maxRowBytes = ReadLimit::kLineBytes);

// The same with the row handler inlined, for readers that go through millions of rows. The rows
// are views into pieces of the decoded text; after the rows of a piece, `pieceDone` is handed
// the piece and may take it (swap in another string), so that its rows stay valid. A piece is
// about `pieceBytes` of text. A `pieceDone` that returns bool ends the reading with false: a
// reader can stop between pieces even where a long run of empty lines brings no row.
template <typename F, typename G>
bool forEachKeyFileRowOf(const std::filesystem::path& path, F&& row, std::size_t maxRowBytes,
                         G&& pieceDone, std::size_t pieceBytes = std::size_t{1} << 20);
// The same from a reader opened by the caller (to cut long lines rather than end there, say).
template <typename F, typename G>
bool forEachKeyFileRowIn(TextFileReader& reader, F&& row, G&& pieceDone,
                         std::size_t pieceBytes = std::size_t{1} << 20);
template <typename F>
bool forEachKeyFileRowOf(const std::filesystem::path& path, F&& row,
                         std::size_t maxRowBytes = ReadLimit::kLineBytes) {
    return forEachKeyFileRowOf(path, row, maxRowBytes, [](std::string&) {});
}

// The numbers of a row, slot by slot: number k (1-based) is the three characters from
// character 3(k-1)+1, by the leading-number rule (0 for a slot without digits). Only the
// slots the row's text reaches are written, at most `maxSlots` of them, in one pass over the
// row: `out` is emptied first and can be kept from row to row.
void keyRowNumbers(std::string_view row, std::size_t maxSlots, std::vector<int>& out);

// The number of the three bytes from `at` of a row that is plain ASCII there (fewer at its end),
// by the leading-number rule; the written forms "05 ", " 05" and a last "05" directly.
inline int asciiSlotNumber(std::string_view row, std::size_t at);

// The count of numbers in a row as the evaluator counts them: (length + 1) / 3, rounded down.
int keyRowCount(std::string_view row);

// A row as the recording form writes it: "01 05 12 ".
std::string keyRowText(const std::vector<int>& numbers);

}  // namespace common

#include "common/core/fields.h"
#include "common/core/numtext.h"

namespace common {

inline int asciiSlotNumber(std::string_view row, std::size_t at) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t left = row.size() - at;
    const char a = row[at], b = left > 1 ? row[at + 1] : ' ', c = left > 2 ? row[at + 2] : ' ';
    if (digit(a) && digit(b) && c == ' ') return (a - '0') * 10 + (b - '0');
    if (a == ' ' && digit(b) && digit(c)) return (b - '0') * 10 + (c - '0');
    return roundClamped(leadingNumber(row.substr(at, 3)), -32768, 32767);
}

template <typename F, typename G>
bool forEachKeyFileRowOf(const std::filesystem::path& path, F&& row, std::size_t maxRowBytes,
                         G&& pieceDone, std::size_t pieceBytes) {
    TextFileReader reader(path, maxRowBytes);
    return forEachKeyFileRowIn(reader, row, pieceDone, pieceBytes);
}

template <typename F, typename G>
bool forEachKeyFileRowIn(TextFileReader& reader, F&& row, G&& pieceDone, std::size_t pieceBytes) {
    if (!reader.isOpen()) return false;
    // Empty lines at the end of a piece are rows only when a row follows them somewhere later
    // in the file: they are counted, not kept, and handed out before that row.
    std::int64_t pendingEmpty = 0;
    std::string piece;
    std::size_t lines = ReadLimit::kNoLimit;
    while (piece.clear(), reader.readLines(piece, pieceBytes, lines)) {
        std::size_t contentEnd = piece.size();
        while (contentEnd > 0 && (piece[contentEnd - 1] == ' ' || piece[contentEnd - 1] == '\t' ||
                                  piece[contentEnd - 1] == '\r' || piece[contentEnd - 1] == '\n'))
            --contentEnd;
        if (contentEnd > 0)
            for (; pendingEmpty > 0; --pendingEmpty)
                if (!row(std::string_view{})) return true;
        // The content ends with its line's end; every later line end adds an empty row.
        std::size_t i = contentEnd;
        if (contentEnd > 0) {
            while (i < piece.size() && piece[i] != '\r' && piece[i] != '\n') ++i;
            if (i < piece.size())
                i += piece[i] == '\r' && i + 1 < piece.size() && piece[i + 1] == '\n' ? 2 : 1;
        }
        FieldReader fields(std::string_view(piece).substr(0, i));
        while (auto field = fields.next())
            if (!row(*field)) return true;
        for (; i < piece.size(); ++i)
            if (piece[i] == '\n' ||
                (piece[i] == '\r' && (i + 1 == piece.size() || piece[i + 1] != '\n')))
                ++pendingEmpty;
        if constexpr (std::is_same_v<std::invoke_result_t<G&, std::string&>, bool>) {
            if (!pieceDone(piece)) return true;
        } else {
            pieceDone(piece);
        }
    }
    return !reader.failed();
}

}  // namespace common
