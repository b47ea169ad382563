// SPDX-License-Identifier: GPL-3.0-or-later
// keyeval's evaluation: any key file's text read into pages and evaluated against winning
// numbers taken from the input's first bytes; counts add up and nothing indexes outside.

#include <algorithm>
#include <filesystem>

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

    // The file read and scored on two cores gives what its text gives (a quoted field that
    // runs over a line end is the one thing a piece's end may cut).
    if (text.find('"') != std::string::npos) return 0;
    static const InputFile file("eval");
    auto fromFile =
        keyeval::evaluateFile(file.holding(bytesOf(data + used, size - used)), winning, settings);
    check(fromFile && fromFile->rows == result.rows && fromFile->hitCount == result.hitCount &&
              fromFile->ticketsWon == result.ticketsWon &&
              fromFile->keyNumber == result.keyNumber &&
              fromFile->winningRows.size() == result.winningRows.size() &&
              fromFile->pages[0].size() == result.pages[0].size(),
          "the file evaluates as its text");
    for (std::size_t i = 0; i < result.pages[0].size(); ++i)
        check(fromFile->pages[0].at(i) == result.pages[0].at(i), "every page line");
    for (std::size_t i = 0; i < result.winningRows.size(); ++i)
        check(fromFile->winningRows.at(i) == result.winningRows.at(i), "every winning line");
    return 0;
}
