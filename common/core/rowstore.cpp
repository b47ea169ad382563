#include "common/core/rowstore.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace common {

namespace {
std::uint64_t prefixOf(std::string_view row) {
    std::uint64_t p = 0;
    for (std::size_t i = 0; i < 8; ++i)
        p = (p << 8) | (i < row.size() ? static_cast<unsigned char>(row[i]) : 0u);
    return p;
}
}  // namespace

void RowStore::noteBack(std::size_t c) { backPrefix_[c] = prefixOf(chunks_[c].back()); }

void RowStore::rebuildTree() {
    backPrefix_.resize(chunks_.size());
    for (std::size_t c = 0; c < chunks_.size(); ++c)
        if (!chunks_[c].empty()) noteBack(c);
    tree_.assign(chunks_.size() + 1, 0);
    for (std::size_t i = 1; i <= chunks_.size(); ++i) {
        tree_[i] += chunks_[i - 1].size();
        std::size_t parent = i + (i & (~i + 1));
        if (parent <= chunks_.size()) tree_[parent] += tree_[i];
    }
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
    return chunks_[c][i];
}

void RowStore::insertAt(std::size_t index, std::string row) {
    if (index > size_) index = size_;
    if (chunks_.empty()) {
        chunks_.emplace_back();
        rebuildTree();
    }
    std::size_t c, i;
    if (index == size_) {
        c = chunks_.size() - 1;
        i = chunks_[c].size();
    } else {
        std::tie(c, i) = locate(index);
    }
    auto& chunk = chunks_[c];
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(i), std::move(row));
    ++size_;
    grow(c, 1);
    noteBack(c);
    if (chunk.size() >= 2 * kChunk) {
        std::vector<std::string> tail(std::make_move_iterator(chunk.begin() + kChunk),
                                      std::make_move_iterator(chunk.end()));
        chunk.resize(kChunk);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(tail));
        rebuildTree();
    }
}

std::size_t RowStore::upperBound(std::string_view row) const {
    // The first chunk whose last row is greater than `row` holds the place.
    const std::uint64_t rowPrefix = prefixOf(row);
    std::size_t lo = 0, hi = chunks_.size();
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        std::uint64_t back = backPrefix_[mid];
        bool notGreater =
            back != rowPrefix ? back < rowPrefix : std::string_view(chunks_[mid].back()) <= row;
        if (notGreater)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == chunks_.size()) return size_;
    const auto& chunk = chunks_[lo];
    auto it = std::upper_bound(chunk.begin(), chunk.end(), row,
                               [](std::string_view a, const std::string& b) { return a < b; });
    return rowsBefore(lo) + static_cast<std::size_t>(it - chunk.begin());
}

std::size_t RowStore::insertSorted(std::string row) {
    std::size_t pos = upperBound(row);
    insertAt(pos, std::move(row));
    return pos;
}

void RowStore::removeAt(std::size_t index) {
    if (index >= size_) throw std::out_of_range("RowStore::removeAt");
    auto [c, i] = locate(index);
    chunks_[c].erase(chunks_[c].begin() + static_cast<std::ptrdiff_t>(i));
    --size_;
    if (chunks_[c].empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
        rebuildTree();
    } else {
        grow(c, -1);
        noteBack(c);
    }
}

void RowStore::clear() {
    chunks_.clear();
    tree_.clear();
    backPrefix_.clear();
    size_ = 0;
}

std::vector<std::string> RowStore::toVector() const {
    std::vector<std::string> all;
    all.reserve(size_);
    for (const auto& chunk : chunks_) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

}  // namespace common
