// SPDX-License-Identifier: GPL-3.0-or-later
// A history file of past draws: every line is a draw (N distinct numbers 1..90, ascending, its
// line's last fields) or a skipped line; a key taken from the same input scores each draw as
// the evaluation scores the key against those winning numbers. The same bytes as a file, read
// piece by piece as "Múltbeli húzások" reads it, give the same draws.

#include <unistd.h>

#include <algorithm>

#include "fuzz.h"
#include "keyeval/core/history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzzing;
    if (size < 2) return 0;
    const int n = 1 + data[0] % keyeval::kMaxDrawNumbers;
    const auto settings = keyeval::readSettings(std::to_string(data[1] % 7), "4");
    const std::string text = fileText(data + 2, size - 2);
    const bool two = data[1] & 0x80;
    const auto file = keyeval::parseDraws(text, n, two);
    {
        static const InputFile input("draws");
        const auto read = keyeval::readDrawFile(
            input.holding({reinterpret_cast<const char*>(data + 2), size - 2}), n, two);
        check(read.has_value(), "a file that opens is read");
        // Only a line past 64 KB reads otherwise (the file drops it, a skipped line); the
        // fuzzer's inputs stay far below that.
        if (size - 2 < (std::size_t{64} << 10)) {
            check(read->skipped == file.skipped, "the file skips the lines its text skips");
            check(read->cut == file.cut, "and is cut where its text is cut");
            check(read->draws.size() == file.draws.size(), "the file holds the draws of its text");
            for (std::size_t i = 0; i < file.draws.size(); ++i) {
                const auto &a = read->draws[i], &b = file.draws[i];
                check(a.line == b.line && a.count == b.count && a.numbers == b.numbers &&
                          a.mask == b.mask,
                      "draw by draw, on the same lines");
            }
        }
    }
    // Lines end at LF, CR LF or a lone CR.
    std::int64_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++lines;
    std::int64_t lineDraws = 0;
    for (std::size_t i = 0; i < file.draws.size(); ++i)
        lineDraws += i == 0 || file.draws[i].line != file.draws[i - 1].line;
    check(lineDraws + file.skipped == lines, "every line holds draws or is skipped");
    for (const auto& d : file.draws) {
        check(d.count == n, "a draw has N numbers");
        check(d.line >= 1 && d.line <= lines, "its line");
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
