// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/rowstore.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace common {

RowStore::Key RowStore::keyOf(std::string_view row) {
    Key key{0, 0};
    for (std::size_t i = 0; i < 16; ++i) {
        std::uint64_t byte = i < row.size() ? static_cast<unsigned char>(row[i]) : 0u;
        key[i / 8] = (key[i / 8] << 8) | byte;
    }
    return key;
}

void RowStore::rebuildTree() {
    tree_.assign(chunks_.size() + 1, 0);
    for (std::size_t i = 1; i <= chunks_.size(); ++i) {
        tree_[i] += chunks_[i - 1].rows.size();
        std::size_t parent = i + (i & (~i + 1));
        if (parent <= chunks_.size()) tree_[parent] += tree_[i];
    }
}

void RowStore::pushTree() {
    // The new last node covers the chunks (i - lowbit(i), i]: its own chunk and the nodes that
    // tile the rest of that range, which all exist already.
    if (tree_.empty()) tree_.push_back(0);
    const std::size_t i = tree_.size();
    std::size_t sum = chunks_[i - 1].rows.size();
    const std::size_t low = i - (i & (~i + 1));
    for (std::size_t j = i - 1; j > low; j -= j & (~j + 1)) sum += tree_[j];
    tree_.push_back(sum);
}

void RowStore::grow(std::size_t c, std::ptrdiff_t by) {
    for (std::size_t i = c + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(tree_[i]) + by);
}

std::size_t RowStore::rowsBefore(std::size_t c) const {
    std::size_t sum = 0;
    for (std::size_t i = c; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
}

std::pair<std::size_t, std::size_t> RowStore::locate(std::size_t index) const {
    // Descends the tree: the last chunk whose preceding rows are at most `index`.
    std::size_t pos = 0, step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step < tree_.size() && tree_[pos + step] <= index) {
            pos += step;
            index -= tree_[pos];
        }
    }
    return {pos, index};
}

const std::string& RowStore::at(std::size_t index) const {
    if (index >= size_) throw std::out_of_range("RowStore::at");
    auto [c, i] = locate(index);
    return chunks_[c].rows[i];
}

void RowStore::insertAt(std::size_t index, std::string row) {
    if (index > size_) index = size_;
    if (chunks_.empty()) {
        chunks_.emplace_back();
        pushTree();
    }
    std::size_t c, i;
    if (index == size_) {
        c = chunks_.size() - 1;
        i = chunks_[c].rows.size();
    } else {
        std::tie(c, i) = locate(index);
    }
    auto& chunk = chunks_[c];
    const auto at = static_cast<std::ptrdiff_t>(i);
    chunk.keys.insert(chunk.keys.begin() + at, keyOf(row));
    chunk.rows.insert(chunk.rows.begin() + at, std::move(row));
    ++size_;
    grow(c, 1);
    if (chunk.rows.size() >= 2 * kChunk) {
        Chunk tail;
        const auto half = static_cast<std::ptrdiff_t>(kChunk);
        tail.rows.assign(std::make_move_iterator(chunk.rows.begin() + half),
                         std::make_move_iterator(chunk.rows.end()));
        tail.keys.assign(chunk.keys.begin() + half, chunk.keys.end());
        chunk.rows.resize(kChunk);
        chunk.keys.resize(kChunk);
        if (c + 1 == chunks_.size()) {
            // A split of the last chunk, as every append makes: the tree grows by one node
            // instead of being laid out anew, so that appending n rows costs n log n.
            grow(c, -static_cast<std::ptrdiff_t>(tail.rows.size()));
            chunks_.push_back(std::move(tail));
            pushTree();
        } else {
            chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(tail));
            rebuildTree();
        }
    }
}

std::size_t RowStore::upperBound(std::string_view row) const {
    const Key key = keyOf(row);
    // Whether a stored row (its key and text) is not greater than `row`.
    auto notGreater = [&](const Key& k, const std::string& text) {
        return k != key ? k < key : std::string_view(text) <= row;
    };
    // The first chunk whose last row is greater than `row` holds the place.
    std::size_t lo = 0, hi = chunks_.size();
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        if (notGreater(chunks_[mid].keys.back(), chunks_[mid].rows.back()))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == chunks_.size()) return size_;
    const auto& chunk = chunks_[lo];
    std::size_t first = 0, count = chunk.rows.size();
    while (count > 0) {
        std::size_t step = count / 2, mid = first + step;
        if (notGreater(chunk.keys[mid], chunk.rows[mid])) {
            first = mid + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    return rowsBefore(lo) + first;
}

std::size_t RowStore::insertSorted(std::string row) {
    std::size_t pos = upperBound(row);
    insertAt(pos, std::move(row));
    return pos;
}

void RowStore::removeAt(std::size_t index) {
    if (index >= size_) throw std::out_of_range("RowStore::removeAt");
    auto [c, i] = locate(index);
    auto& chunk = chunks_[c];
    chunk.rows.erase(chunk.rows.begin() + static_cast<std::ptrdiff_t>(i));
    chunk.keys.erase(chunk.keys.begin() + static_cast<std::ptrdiff_t>(i));
    --size_;
    if (chunk.rows.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
        rebuildTree();
    } else {
        grow(c, -1);
    }
}

void RowStore::clear() {
    chunks_.clear();
    tree_.clear();
    size_ = 0;
}

std::vector<std::string> RowStore::toVector() const {
    std::vector<std::string> all;
    all.reserve(size_);
    for (const auto& chunk : chunks_) all.insert(all.end(), chunk.rows.begin(), chunk.rows.end());
    return all;
}

}  // namespace common
