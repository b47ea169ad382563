// keyeval's evaluation: any key file's text read into pages and evaluated against winning
// numbers taken from the input's first bytes; counts add up and nothing indexes outside.

#include <algorithm>

#include "fuzz.h"
#include "keyeval/core/evaluation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    std::array<std::string, keyeval::kWinningBoxes> boxes;
    std::size_t used = std::min<std::size_t>(size, 4);
    for (std::size_t i = 0; i < used; ++i) boxes[i] = std::to_string(data[i] % 100);
    auto winning = keyeval::readWinning(boxes);
    auto settings =
        keyeval::readSettings(size > 4 ? std::string(1, static_cast<char>(data[4])) : "3",
                              size > 5 ? std::to_string(data[5] % 12) : "10");
    std::string text = fileText(data + used, size - used);
    auto result = keyeval::evaluate(text, winning, settings);
    std::int64_t counted = 0;
    for (auto c : result.hitCount) counted += c;
    check(counted == result.rows, "every row has its hit count");
    check(static_cast<std::int64_t>(result.winningRows.size()) <= result.rows, "winning rows");
    check(result.summary().size() == static_cast<std::size_t>(result.longestRow) + 1, "summary");
    auto pages = keyeval::readKeyPages(text);
    check(pages.rows == result.rows, "pages and evaluation read the same rows");
    return 0;
}
