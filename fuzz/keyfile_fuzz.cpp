// The lottery key file as the evaluator and the recording form read it: rows, number slots and
// counts; rows written by the recording form read back the same.

#include <vector>

#include "common/core/keyfile.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    auto rows = common::keyFileRows(fileText(data, size));
    for (const auto& row : rows) {
        int count = common::keyRowCount(row);
        check(count >= 0, "a row has no negative count");
        std::vector<int> numbers;
        for (int k = 1; k <= count && k <= 20; ++k) {
            int n = common::keyRowNumber(row, k);
            if (n >= 1 && n <= 90) numbers.push_back(n);
        }
        // Written as the recording form writes it, the row's numbers read back.
        std::string written = common::keyRowText(numbers);
        auto back = common::keyFileRows(written + "\r\n");
        if (numbers.empty()) continue;
        check(back.size() == 1, "one written row is one row");
        check(common::keyRowCount(back[0]) == static_cast<int>(numbers.size()),
              "the count reads back");
        for (size_t k = 0; k < numbers.size(); ++k)
            check(common::keyRowNumber(back[0], static_cast<int>(k) + 1) == numbers[k],
                  "every number reads back");
    }
    return 0;
}
