#include "numkey/core/randomtest.h"

#include <algorithm>
#include <bit>

#include "common/core/keyfile.h"
#include "common/core/numtext.h"

namespace numkey {

TestError checkTest(std::size_t keyRows, double hits, int chosenCount, std::int64_t tests) {
    if (keyRows == 0) return TestError::NoKey;
    if (hits == 0) return TestError::NoHits;
    if (hits > chosenCount) return TestError::HitsAboveChosen;
    if (tests == 0) return TestError::NoTests;
    return TestError::None;
}

std::string testErrorMessage(TestError error) {
    switch (error) {
        case TestError::NoKey:
            return "Nincs kombináció generálva !";
        case TestError::NoHits:
            return "Nincs megadva, hogy hány számot találtam el !";
        case TestError::HitsAboveChosen:
            return "A találat nem lehet nagyobb a kiválasztott számok számától !";
        case TestError::NoTests:
            return "Nincs megadva, hogy hányszor teszteljem !";
        case TestError::None:
            break;
    }
    return {};
}

ScoredKey::ScoredKey(const common::RowStore& rows, int gameType) {
    bits_.reserve(rows.size() * 2);
    std::vector<int> numbers;
    rows.forEach([&](const std::string& row) {
        std::uint64_t w[2] = {0, 0};
        common::keyRowNumbers(row, static_cast<std::size_t>(std::max(gameType, 0)), numbers);
        for (int n : numbers) {
            if (n >= 1 && n <= kNumbers) w[n >> 6] |= std::uint64_t{1} << (n & 63);
        }
        bits_.push_back(w[0]);
        bits_.push_back(w[1]);
    });
}

namespace {
// Built with and without the processor's popcount instruction, chosen at start.
__attribute__((target_clones("popcnt", "default"))) void tally(const std::uint64_t* p,
                                                               const std::uint64_t* end,
                                                               std::uint64_t d0, std::uint64_t d1,
                                                               std::int64_t* rowsWithMatches) {
    for (; p != end; p += 2) ++rowsWithMatches[std::popcount(p[0] & d0) + std::popcount(p[1] & d1)];
}
}  // namespace

void ScoredKey::score(const std::array<std::uint64_t, 2>& drawn,
                      std::array<std::int64_t, kNumbers + 1>& rowsWithMatches) const {
    rowsWithMatches.fill(0);
    tally(bits_.data(), bits_.data() + bits_.size(), drawn[0], drawn[1], rowsWithMatches.data());
}

std::vector<std::string> TestResult::summary() const {
    std::vector<std::string> lines;
    for (int c = 0; c < 4; ++c)
        lines.push_back(std::to_string(c) +
                        " hiba : " + common::signBlankNumber(categories[static_cast<size_t>(c)]));
    return lines;
}

TestResult runTest(const Selection& selection, const ScoredKey& key, int gameType, double hits,
                   std::int64_t tests, common::RandomSource& rng) {
    TestResult result;
    std::array<std::int64_t, kNumbers + 1> withMatches{};
    for (std::int64_t t = 1; t <= tests; ++t) {
        std::array<std::uint64_t, 2> drawn{};
        int drawnCount = 0, draws = 0;
        bool skipped = false;
        while (drawnCount < hits) {
            if (++draws > 10000) {
                skipped = true;
                break;
            }
            int x = rng.draw(kNumbers);
            std::uint64_t bit = std::uint64_t{1} << (x & 63);
            if (selection.chosen[static_cast<size_t>(x)] != 1 || (drawn[x >> 6] & bit)) continue;
            drawn[static_cast<size_t>(x >> 6)] |= bit;
            ++drawnCount;
        }
        if (skipped) continue;
        key.score(drawn, withMatches);
        // testHits cell m+1: rows that miss m numbers; more than ten misses are not tallied.
        std::array<std::int64_t, 4> missing{};
        for (int m = 0; m <= kNumbers; ++m) {
            int misses = gameType - m;
            if (misses >= 0 && misses < 4)
                missing[static_cast<size_t>(misses)] += withMatches[static_cast<size_t>(m)];
        }
        std::string line = common::formatNumber(static_cast<double>(t), "00") + "   ";
        for (auto count : missing) line += std::to_string(count) + "  ";
        result.detail.push_back(std::move(line));
        for (int c = 0; c < 4; ++c) {
            if (missing[static_cast<size_t>(c)] >= 1) {
                ++result.categories[static_cast<size_t>(c)];
                break;
            }
        }
    }
    return result;
}

}  // namespace numkey
