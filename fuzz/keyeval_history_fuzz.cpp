// A history file of past draws: every line is a draw (N distinct numbers 1..90, ascending, its
// line's last fields) or a skipped line; a key taken from the same input scores each draw as
// the evaluation scores the key against those winning numbers.

#include <algorithm>

#include "fuzz.h"
#include "keyeval/core/history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    if (size < 2) return 0;
    const int n = 1 + data[0] % keyeval::kMaxDrawNumbers;
    const auto settings = keyeval::readSettings(std::to_string(data[1] % 7), "4");
    const std::string text = fileText(data + 2, size - 2);
    const auto file = keyeval::parseDraws(text, n);
    const auto lines = common::splitLines(text);
    check(static_cast<std::int64_t>(file.draws.size()) + file.skipped ==
              static_cast<std::int64_t>(lines.size()),
          "every line is a draw or skipped");
    for (const auto& d : file.draws) {
        check(d.count == n, "a draw has N numbers");
        check(d.line >= 1 && d.line <= static_cast<std::int64_t>(lines.size()), "its line");
        for (int i = 0; i < d.count; ++i) {
            check(d.numbers[static_cast<size_t>(i)] >= 1 && d.numbers[static_cast<size_t>(i)] <= 90,
                  "numbers within 1..90");
            check(
                i == 0 || d.numbers[static_cast<size_t>(i - 1)] < d.numbers[static_cast<size_t>(i)],
                "ascending and distinct");
        }
    }
    // The same text as a key, against the first draws.
    keyeval::HistoryKey key(settings);
    keyeval::forEachKeyRow(text, [&](std::string_view row) { key.add(row); });
    keyeval::DrawFile few;
    few.draws.assign(file.draws.begin(),
                     file.draws.begin() + std::min<std::size_t>(3, file.draws.size()));
    auto result = keyeval::evaluateHistory(key, few, 2);
    check(result.has_value(), "a run that is not stopped ends with its result");
    for (std::size_t d = 0; d < few.draws.size(); ++d) {
        std::array<std::string, keyeval::kWinningBoxes> boxes;
        for (int i = 0; i < few.draws[d].count; ++i)
            boxes[static_cast<size_t>(i)] =
                std::to_string(few.draws[d].numbers[static_cast<size_t>(i)]);
        auto evaluated = keyeval::evaluate(text, keyeval::readWinning(boxes), settings);
        check(result->marked[d] == static_cast<std::int64_t>(evaluated.winningRows.size()),
              "the winning rows of a draw are those of the evaluation");
        int best = 0;
        for (std::size_t h = 0; h < evaluated.hitCount.size(); ++h)
            if (evaluated.hitCount[h] > 0) best = static_cast<int>(h);
        check(result->best[d] == best, "the best row of a draw is that of the evaluation");
    }
    return 0;
}
