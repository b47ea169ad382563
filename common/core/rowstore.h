// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Row texts of the suite's list boxes. Keys hold hundreds of thousands of rows and grow one row
// at a time, so rows live in chunks of bounded size: inserting in the middle shifts one chunk,
// not the whole list. The place of a row is found by a binary search over the chunks' last
// rows, and positions by a Fenwick tree over the chunk sizes, both in logarithmic time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Something that takes the rows of a key as a generator makes them.
class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual std::size_t size() const = 0;
    // Inserts the row at its place in plain byte order; returns its position.
    virtual std::size_t insertSorted(std::string row) = 0;
};

class RowStore : public RowSink {
  public:
    std::size_t size() const override { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string& at(std::size_t index) const;

    void append(std::string row) { insertAt(size_, std::move(row)); }
    void insertAt(std::size_t index, std::string row);
    std::size_t insertSorted(std::string row) override;
    void removeAt(std::size_t index);
    void clear();

    // Position after the last row that is not greater than `row` (rows kept sorted).
    std::size_t upperBound(std::string_view row) const;

    std::vector<std::string> toVector() const;

    // Calls f(row) for every row in order.
    template <typename F>
    void forEach(F&& f) const {
        for (const auto& chunk : chunks_)
            for (const auto& row : chunk.rows) f(row);
    }

  private:
    static constexpr std::size_t kChunk = 64;
    // The first sixteen bytes of a row, big-endian: rows compare by these in the arrays of the
    // chunks, and their texts are read only when two keys are equal. Most rows of the suite
    // are no longer than this.
    using Key = std::array<std::uint64_t, 2>;
    static Key keyOf(std::string_view row);
    struct Chunk {
        std::vector<std::string> rows;
        std::vector<Key> keys;
    };
    // Chunk holding `index` and the index inside it.
    std::pair<std::size_t, std::size_t> locate(std::size_t index) const;
    // Rows in the chunks before chunk `c`.
    std::size_t rowsBefore(std::size_t c) const;
    void grow(std::size_t c, std::ptrdiff_t by);
    void rebuildTree();
    // Adds the tree node of the last chunk, the others being up to date.
    void pushTree();

    std::vector<Chunk> chunks_;
    std::vector<std::size_t> tree_;  // Fenwick tree of chunk sizes, 1-based
    std::size_t size_ = 0;
};

}  // namespace common
