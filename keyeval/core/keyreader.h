// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program reads a whole key file ("Kiértékelés", its key pages and "Múltbeli
// húzások"), so that the three see the same rows: lines of at most 64 KB (a longer line keeps
// its first 64 KB and ends the key there), progress told after every piece of the file.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/core/keyfile.h"
#include "common/core/textfile.h"
#include "keyeval/core/readprogress.h"

namespace keyeval {

// Hands the key's rows to `row` (false ends the reading) and each piece of text, after its
// rows, to `piece` (as common::forEachKeyFileRowIn does). The stop is looked at after every
// piece, rows or none, and ends the reading there. False when the file cannot be read.
template <typename Row, typename Piece>
bool readKeyRows(const std::filesystem::path& keyFile, ReadProgress* progress, Row&& row,
                 Piece&& piece) {
    common::TextFileReader reader(keyFile, common::ReadLimit::kLineBytes);
    return common::forEachKeyFileRowIn(reader, row, [&](std::string& text) {
        tellBytes(progress, reader);
        piece(text);
        return !stopped(progress);
    });
}

template <typename Row>
bool readKeyRows(const std::filesystem::path& keyFile, ReadProgress* progress, Row&& row) {
    return readKeyRows(keyFile, progress, row, [](std::string&) {});
}

}  // namespace keyeval
