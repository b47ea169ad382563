// SPDX-License-Identifier: GPL-3.0-or-later
// numkey's grouped selection file: loaded by replaying clicks into the selection, applied as
// "Kiválaszt" would, saved and loaded again; the replay of a saved selection gives it back.

#include <cmath>

#include "common/core/numtext.h"
#include "fuzz.h"
#include "numkey/core/generator.h"
#include "numkey/core/selection.h"

namespace {
// What the form does on loading: every flag of 1 is a click with that group current.
numkey::Selection replay(const numkey::SelectionFile& file) {
    numkey::Selection s;
    for (int n = 1; n <= numkey::kNumbers; ++n)
        for (int g = 0; g < numkey::kGroups; ++g)
            if (file.member[static_cast<size_t>(n)][static_cast<size_t>(g)] == 1) s.click(n, g);
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto file = numkey::parseSelectionFile(fileText(data, size));
    if (!file) return 0;
    numkey::Selection s = replay(*file);
    check(s.chosenCount >= 0 && s.chosenCount <= numkey::kNumbers, "chosen count in range");
    for (int n = 1; n <= numkey::kNumbers; ++n) {
        int groups = 0;
        for (int g = 0; g < numkey::kGroups; ++g)
            groups += s.groupMember[static_cast<size_t>(g)][static_cast<size_t>(n)];
        check(groups == s.chosen[static_cast<size_t>(n)], "a chosen number is in one group");
    }
    auto result = numkey::applyLimits(s, file->texts);
    if (result.failedGroup < 0) {
        check(s.upperBound() <= s.chosenCount, "the upper bound never passes the numbers");
        for (int type = 1; type <= 10; ++type) {
            auto error = numkey::checkRun(s, 10, type);
            if (error != numkey::GenError::None) numkey::errorMessage(error, s, type);
        }
    }

    std::string saved;
    for (const auto& line : numkey::selectionFileLines(s, file->texts)) saved += line + "\r\n";
    auto again = numkey::parseSelectionFile(common::fromCp1250(common::toCp1250(saved)));
    check(again.has_value(), "a saved selection has its header");
    numkey::Selection back = replay(*again);
    check(back.chosen == s.chosen && back.groupMember == s.groupMember,
          "a saved selection replays to the same numbers and groups");
    return 0;
}
