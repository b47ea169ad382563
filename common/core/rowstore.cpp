#include "common/core/rowstore.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace common {

std::pair<std::size_t, std::size_t> RowStore::locate(std::size_t index) const {
    std::size_t c = 0;
    while (c < chunks_.size() && index >= chunks_[c].size()) {
        index -= chunks_[c].size();
        ++c;
    }
    return {c, index};
}

const std::string& RowStore::at(std::size_t index) const {
    if (index >= size_) throw std::out_of_range("RowStore::at");
    auto [c, i] = locate(index);
    return chunks_[c][i];
}

void RowStore::insertAt(std::size_t index, std::string row) {
    if (index > size_) index = size_;
    if (chunks_.empty()) chunks_.emplace_back();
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
    if (chunk.size() >= 2 * kChunk) {
        std::vector<std::string> tail(std::make_move_iterator(chunk.begin() + kChunk),
                                      std::make_move_iterator(chunk.end()));
        chunk.resize(kChunk);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(tail));
    }
}

std::size_t RowStore::upperBound(std::string_view row) const {
    // The first chunk whose last row is greater than `row` holds the place.
    std::size_t before = 0;
    for (const auto& chunk : chunks_) {
        if (!chunk.empty() && std::string_view(chunk.back()) > row) {
            auto it =
                std::upper_bound(chunk.begin(), chunk.end(), row,
                                 [](std::string_view a, const std::string& b) { return a < b; });
            return before + static_cast<std::size_t>(it - chunk.begin());
        }
        before += chunk.size();
    }
    return size_;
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
    if (chunks_[c].empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
    --size_;
}

void RowStore::clear() {
    chunks_.clear();
    size_ = 0;
}

std::vector<std::string> RowStore::toVector() const {
    std::vector<std::string> all;
    all.reserve(size_);
    for (const auto& chunk : chunks_) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

}  // namespace common
