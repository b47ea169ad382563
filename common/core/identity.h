#pragma once
// The max identity check of every generator of the suite: a new row is refused when it shares
// more than maxIdentity elements with any row of the key. Rows are sets of small element ids
// (numbers 1..90, cells of a table, signs of an event, scores of a match), and two elements
// are equal exactly when their ids are.
//
// Comparing with every row of the key grows with the key, so the index only looks at rows
// that can matter. It starts by keeping, per cell, the rows that hold it, and counts common
// picks over the rows sharing a cell with the candidate: cheap while those lists are short.
// When they grow long (many rows over few tips) it switches to hashing subsets: a row with
// more than m common picks shares an (m+1)-element subset with it, so every (m+1)-subset of
// every accepted row goes into a hash set and a candidate looks up its own C(t, m+1) subsets,
// whatever the key's size. Subsets are used only where C(t, m+1) is small.
//
// Where subsets are too many per row (ten numbers and a middle identity give up to 252) and
// the ids are few (at most 256), every row is kept as a bit set and a candidate is compared
// with all of them by popcount: a few words per row, cheap even for a full key.

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace common {

class IdentityIndex {
  public:
    // `picks` is the number of picks in every row; a negative limit behaves as 0.
    IdentityIndex(int picks, int maxIdentity, int cellCount);

    // True when the row (its cells, ascending) shares more than the limit with a stored row.
    bool rejects(const std::vector<int>& cells);
    void add(const std::vector<int>& cells);
    // The number of rows the key is expected to reach, so that the subset table is sized once
    // instead of growing step by step.
    void expectRows(std::size_t rows);

    bool subsetsPossible() const { return subsetCount_ > 0; }
    bool usesSubsets() const { return subsets_; }
    bool usesBitSets() const { return words_ > 0; }

  private:
    struct Key {
        std::uint64_t lo = 0, hi = 0;
    };
    // Open addressing with linear probing; a key with lo == 0 marks an empty slot (cells are
    // never 0, so a real subset never packs to lo == 0).
    class KeySet {
      public:
        bool contains(const Key& k) const;
        void insert(const Key& k);
        void reserve(std::size_t keys);

      private:
        std::size_t slot(const Key& k) const;
        void rehash(std::size_t slots);
        std::vector<Key> slots_;
        std::size_t size_ = 0;
    };

    template <typename F>
    bool anySubset(const int* cells, int n, F&& f) const;
    bool rejectsBySubsets(const std::vector<int>& cells) const;
    bool rejectsByCounting(const std::vector<int>& cells);
    bool rejectsByBits(const std::vector<int>& cells) const;
    void fillBits(const std::vector<int>& cells, std::uint64_t* out) const;
    void addSubsets(const int* cells, int n);
    void switchToSubsets();

    int picks_;
    int limit_;                  // largest number of common picks allowed
    int subsetSize_;             // limit + 1
    std::uint64_t subsetCount_;  // C(picks, limit + 1) where subsets can be used, else 0
    bool never_;                 // rows cannot share more than the limit
    bool subsets_ = false;
    KeySet seen_;
    std::vector<std::vector<std::uint32_t>> rowsOfCell_;
    std::vector<std::uint16_t> common_;
    std::vector<std::uint32_t> touched_;
    std::vector<int> rowCells_;  // every accepted row, picks_ cells each
    int words_ = 0;              // words of a row's bit set; 0 when bit sets are not used
    // With bit sets and only duplicates refused: every accepted row's bit set, whole.
    using RowKey = std::array<std::uint64_t, 4>;
    struct RowHash {
        std::size_t operator()(const RowKey& k) const;
    };
    bool exactRows_ = false;
    std::unordered_set<RowKey, RowHash> rows_;
    std::vector<std::uint64_t> rowBits_;
    std::size_t expectedRows_ = 0;
};

}  // namespace common
