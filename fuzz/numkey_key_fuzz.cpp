// SPDX-License-Identifier: GPL-3.0-or-later
// numkey's key load: rows into a page, the chosen numbers and game type rebuilt, and the random
// test over them.

#include "common/core/rowstore.h"
#include "fuzz.h"
#include "numkey/core/generator.h"
#include "numkey/core/keyload.h"
#include "numkey/core/randomtest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto load = numkey::readKeyRows(fileText(data, size));
    check(load.rows.size() <= numkey::kPageRows, "a page takes at most 32736 rows");
    numkey::Selection s;
    int gameType = numkey::rebuildChosen(s, load.rows, 5);
    check(s.chosenCount >= 0 && s.chosenCount <= numkey::kNumbers, "chosen count in range");
    common::RowStore page;
    for (auto& row : load.rows) page.insertSorted(row);
    if (page.empty() || s.chosenCount == 0) return 0;
    numkey::ScoredKey key(page, gameType);
    common::RandomSource rng(1);
    double hits = std::min(s.chosenCount, 20);
    auto result = numkey::runTest(s, key, gameType, hits, 3, rng);
    double total = 0;
    for (double c : result.categories) total += c;
    check(total <= 3, "no more categories than draws");
    return 0;
}
