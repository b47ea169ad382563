#pragma once
// The random test of a key: simulated draws of H of the chosen numbers, and for each, how many
// rows of the key miss 0, 1, 2 or 3 of their numbers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/core/rowstore.h"
#include "numkey/core/selection.h"

namespace numkey {

enum class TestError { None, NoKey, NoHits, HitsAboveChosen, NoTests };
TestError checkTest(std::size_t keyRows, double hits, int chosenCount, std::int64_t tests);
std::string testErrorMessage(TestError error);

// The rows of a key as bit sets of their numbers (two words each), so that a draw is scored
// with two popcounts per row. Number a of a row is the three characters from character
// 3(a-1)+1 of its text; numbers outside 1..90 take no part.
class ScoredKey {
  public:
    ScoredKey(const common::RowStore& rows, int gameType);
    std::size_t size() const { return bits_.size() / 2; }
    // rowsWithMatches[m]: rows that hold m of the drawn numbers.
    void score(const std::array<std::uint64_t, 2>& drawn,
               std::array<std::int64_t, kNumbers + 1>& rowsWithMatches) const;

  private:
    std::vector<std::uint64_t> bits_;
};

struct TestResult {
    std::vector<std::string> detail;     // one line per draw
    std::array<double, 4> categories{};  // draws whose best row missed 0, 1, 2, 3 numbers
    std::vector<std::string> summary() const;
};

// R simulated draws of H chosen numbers each, scored over the key's rows.
TestResult runTest(const Selection& selection, const ScoredKey& key, int gameType, double hits,
                   std::int64_t tests, common::RandomSource& rng);

}  // namespace numkey
