#include "betkey/core/identity.h"

#include <algorithm>

namespace betkey {

namespace {
// Cells are below 4096: twelve bits each, ten to a key.
constexpr int kBits = 12;
constexpr int kMaxPacked = 10;
constexpr std::uint64_t kMaxSubsets = 70;

std::uint64_t binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i) r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}
}  // namespace

IdentityIndex::IdentityIndex(int picks, int maxIdentity, int cellCount)
    : limit_(std::max(maxIdentity, 0)),
      subsetSize_(limit_ + 1),
      subsets_(subsetSize_ <= kMaxPacked && binomial(picks, subsetSize_) <= kMaxSubsets),
      never_(subsetSize_ > picks) {
    if (!subsets_) rowsOfCell_.resize(static_cast<size_t>(cellCount) + 1);
}

template <typename F>
void IdentityIndex::forEachSubset(const std::vector<int>& cells, F&& f) const {
    const int n = static_cast<int>(cells.size());
    const int k = subsetSize_;
    if (k > n) return;
    int idx[kMaxPacked];
    for (int i = 0; i < k; ++i) idx[i] = i;
    while (true) {
        Key key;
        for (int i = 0; i < k; ++i) {
            auto v = static_cast<std::uint64_t>(cells[static_cast<size_t>(idx[i])]);
            int bit = i * kBits;
            if (bit < 64) {
                key.lo |= v << bit;
                if (bit + kBits > 64) key.hi |= v >> (64 - bit);
            } else {
                key.hi |= v << (bit - 64);
            }
        }
        if (f(key)) return;
        int i = k - 1;
        while (i >= 0 && idx[i] == n - k + i) --i;
        if (i < 0) return;
        ++idx[i];
        for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
    }
}

bool IdentityIndex::rejects(const std::vector<int>& cells) {
    if (never_) return false;
    if (subsets_) {
        bool found = false;
        forEachSubset(cells, [&](const Key& key) { return found = seen_.count(key) > 0; });
        return found;
    }
    bool over = false;
    for (int cell : cells) {
        for (std::uint32_t row : rowsOfCell_[static_cast<size_t>(cell)]) {
            if (common_[row] == 0) touched_.push_back(row);
            if (++common_[row] > limit_) {
                over = true;
                break;
            }
        }
        if (over) break;
    }
    for (std::uint32_t row : touched_) common_[row] = 0;
    touched_.clear();
    return over;
}

void IdentityIndex::add(const std::vector<int>& cells) {
    if (never_) return;
    if (subsets_) {
        forEachSubset(cells, [&](const Key& key) {
            seen_.insert(key);
            return false;
        });
        return;
    }
    for (int cell : cells) rowsOfCell_[static_cast<size_t>(cell)].push_back(rows_);
    common_.push_back(0);
    ++rows_;
}

void IdentityIndex::clear() {
    seen_.clear();
    for (auto& rows : rowsOfCell_) rows.clear();
    common_.clear();
    touched_.clear();
    rows_ = 0;
}

}  // namespace betkey
