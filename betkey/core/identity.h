#pragma once
// The max identity check: a new row is refused when it shares more than maxIdentity picks
// with any row of the key. Rows are sets of cells, and two picks are equal exactly when they
// are the same cell.
//
// Comparing with every row of the key grows with the key, so the index answers in time that
// does not depend on the key's size where it can: a row with more than m common picks shares
// an (m+1)-element subset with it, so every (m+1)-subset of every accepted row goes into a
// hash set and a candidate looks up its own C(t, m+1) subsets. When that count is large
// (long rows with a middling limit) the index keeps, per cell, the rows holding it, and
// counts common picks only over the rows that share a cell with the candidate.

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace betkey {

class IdentityIndex {
public:
    // `picks` is the number of picks in every row; a negative limit behaves as 0.
    IdentityIndex(int picks, int maxIdentity, int cellCount);

    // True when the row (its cells, ascending) shares more than the limit with a stored row.
    bool rejects(const std::vector<int>& cells);
    void add(const std::vector<int>& cells);
    void clear();

    bool usesSubsets() const { return subsets_; }

private:
    struct Key {
        std::uint64_t lo = 0, hi = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::uint64_t h = k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull);
            h ^= h >> 29;
            h *= 0xBF58476D1CE4E5B9ull;
            return static_cast<std::size_t>(h ^ (h >> 32));
        }
    };
    template <typename F>
    void forEachSubset(const std::vector<int>& cells, F&& f) const;

    int limit_;       // largest number of common picks allowed
    int subsetSize_;  // limit + 1
    bool subsets_;
    bool never_;      // rows cannot share more than the limit
    std::unordered_set<Key, KeyHash> seen_;
    // Per cell the rows that hold it, and scratch counters per row.
    std::vector<std::vector<std::uint32_t>> rowsOfCell_;
    std::vector<std::uint16_t> common_;
    std::vector<std::uint32_t> touched_;
    std::uint32_t rows_ = 0;
};

}  // namespace betkey
