// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The max identity check of every generator of the suite: a new row is refused when it shares
// more than maxIdentity elements with any row of the key. Rows are sets of small element ids
// (numbers 1..90, cells of a table, signs of an event, scores of a match), and two elements
// are equal exactly when their ids are.
//
// A row shares more than m elements with another exactly when both hold a common
// (m+1)-element subset. So every accepted row records its (m+1)-subsets, and a candidate looks
// up its own C(t, m+1) subsets: the cost of a look-up does not depend on the key's size.
// Ids come in groups (the three signs of an event, the sixteen scores of a match, or groups of
// one for numbers), a row holding at most one id of a group, so a subset is a set of groups
// with one digit each and ranks into C(groups, m+1) x width^(m+1) values:
//  - where those ranks are few enough, they index a bitmap (exact, one bit per subset);
//  - otherwise the subsets are hashed into a table of 32-bit slots, each holding the number
//    of the row it came from and a few bits of the hash; a hit is confirmed by counting the
//    elements that row shares with the candidate, so the table stays exact whatever collides.
// The smaller of the two is used. Only where neither fits the memory budget (long rows at
// middle identities over many ids, with thousands of subsets per row) does a candidate get
// compared with the stored rows: by bit sets while the ids are few, else by counting over the
// rows that hold each of its ids.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace common {

struct IdentityLayout {
    int cellCount = 0;   // ids are 1..cellCount
    int groupWidth = 1;  // ids g*w+1 .. g*w+w form a group; a row holds at most one of each
    // Empty: every id may stand in a row; else usable[id] != 0 for the ids that may (the
    // marked tips), so that the ranks cover only those.
    std::vector<char> usable;
};

class IdentityIndex {
  public:
    enum class Method { Never, Bitmap, Hash, BitScan, CountScan };

    // `picks` is the number of picks in every row; a negative limit behaves as 0.
    // `expectedRows` is the size the key is expected to reach: the method and the table are
    // chosen for it once (the index still grows correctly past it).
    IdentityIndex(int picks, int maxIdentity, IdentityLayout layout,
                  std::size_t expectedRows = 1024);
    IdentityIndex(int picks, int maxIdentity, int cellCount, std::size_t expectedRows = 1024)
        : IdentityIndex(picks, maxIdentity, IdentityLayout{cellCount, 1, {}}, expectedRows) {}

    // True when the row (its cells, ascending) shares more than the limit with a stored row.
    bool rejects(const std::vector<int>& cells);
    void add(const std::vector<int>& cells);

    Method method() const { return method_; }
    std::size_t rows() const { return rowCount_; }

    // The way the index would take for these sizes, and the bytes its table would need.
    struct Plan {
        Method method = Method::Never;
        std::size_t bytes = 0;
        std::size_t hashSlots = 0;
    };
    Plan plan(std::size_t expectedRows) const;

  private:
    // A zeroed array for the bitmap or the hashed slots. Large ones are read at random, one
    // cache line per look-up, so they ask for huge pages: with ordinary pages nearly every
    // look-up in a table of a few hundred megabytes also misses the address translation.
    template <typename T>
    class Table {
      public:
        Table() = default;
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;
        ~Table() { clear(); }
        void assign(std::size_t n);
        void clear();
        T* data() { return data_; }
        const T* data() const { return data_; }
        std::size_t size() const { return size_; }

      private:
        T* data_ = nullptr;
        std::size_t size_ = 0;
    };

    void choose(std::size_t expectedRows);
    void toCompact(const std::vector<int>& cells);
    void computeTerms();
    template <typename Emit>
    bool forEachSubset(Emit&& emit) const;
    bool rejectsByBitmap() const;
    bool rejectsByHash() const;
    bool rejectsByBits() const;
    bool rejectsByCounting();
    bool rowSharesMore(std::uint32_t row) const;
    void store(std::uint32_t row);
    void rebuild(std::size_t expectedRows);

    int picks_;
    int limit_;       // largest number of common picks allowed
    int subsetSize_;  // limit + 1
    std::size_t expected_;
    Method method_ = Method::Never;

    // Compact ids: usable ids numbered from 0, with their group (among groups holding a usable
    // id) and digit (the place among the usable ids of the group).
    std::vector<std::int32_t> compactOf_;  // by id; -1 for ids no row may hold
    std::vector<std::uint32_t> groupOf_, digitOf_;
    int groups_ = 0, base_ = 1, ids_ = 0;
    // binom_[i * groups_ + g] = C(g, i) (mod 2^64 where it overflows; then used for hashing)
    std::vector<std::uint64_t> binom_;
    std::vector<std::uint64_t> digitWeight_;  // base^i
    std::uint64_t groupWeight_ = 1;           // base^(m+1)

    // The current candidate: compact ids, their subset terms and a mark per compact id.
    std::vector<std::uint16_t> cand_;
    std::vector<std::uint64_t> terms_;  // terms_[i * picks_ + j]
    std::vector<char> inCand_;

    std::vector<std::uint16_t> rowIds_;  // every accepted row, picks_ compact ids each
    std::size_t rowCount_ = 0;

    Table<std::uint64_t> bitmap_;
    Table<std::uint32_t> slots_;
    std::size_t keys_ = 0;
    std::vector<std::uint64_t> rowBits_;
    int words_ = 0;
    std::vector<std::vector<std::uint32_t>> rowsOfId_;
    std::vector<std::uint16_t> common_;
    std::vector<std::uint32_t> touched_;
};

}  // namespace common
