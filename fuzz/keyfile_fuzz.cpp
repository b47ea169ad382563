// SPDX-License-Identifier: GPL-3.0-or-later
// The lottery key file as the evaluator and the recording form read it: rows, number slots and
// counts; rows written by the recording form read back the same.

#include <algorithm>
#include <vector>

#include "common/core/keyfile.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto rows = common::keyFileRows(fileText(data, size));
    for (const auto& row : rows) {
        int count = common::keyRowCount(row);
        check(count >= 0, "a row has no negative count");
        std::vector<int> slots, numbers;
        common::keyRowNumbers(row, static_cast<std::size_t>(std::min(count, 20)), slots);
        check(slots.size() <= static_cast<std::size_t>(std::min(count, 20)),
              "no more slots than asked for");
        for (int n : slots)
            if (n >= 1 && n <= 90) numbers.push_back(n);
        // Written as the recording form writes it, the row's numbers read back.
        std::string written = common::keyRowText(numbers);
        auto back = common::keyFileRows(written + "\r\n");
        if (numbers.empty()) continue;
        check(back.size() == 1, "one written row is one row");
        check(common::keyRowCount(back[0]) == static_cast<int>(numbers.size()),
              "the count reads back");
        common::keyRowNumbers(back[0], numbers.size(), slots);
        check(slots == numbers, "every number reads back");
    }
    return 0;
}
