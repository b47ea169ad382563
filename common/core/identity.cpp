#include "common/core/identity.h"

#include <algorithm>
#include <bit>

namespace common {

namespace {
// Cells are below 4096: twelve bits each, ten to a key.
constexpr int kBits = 12;
constexpr int kMaxPacked = 10;
// More subsets per row than this would take too much memory for a full key page.
constexpr std::uint64_t kMaxSubsets = 35;
// Bit sets are used for ids up to this.
constexpr int kMaxBitIds = 256;
// Counting switches to subsets once a candidate's cell lists hold this many rows per subset
// look-up it would take instead.
constexpr std::uint64_t kCountsPerLookup = 24;

std::uint64_t binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0x7FB5D329728EA185ull;
    h ^= h >> 27;
    h *= 0x81DADEF4BC2DD44Dull;
    return h ^ (h >> 33);
}
}  // namespace

std::size_t IdentityIndex::KeySet::slot(const Key& k) const {
    return static_cast<std::size_t>(mix(k.lo ^ mix(k.hi))) & (slots_.size() - 1);
}

bool IdentityIndex::KeySet::contains(const Key& k) const {
    if (slots_.empty()) return false;
    for (std::size_t i = slot(k);; i = (i + 1) & (slots_.size() - 1)) {
        const Key& s = slots_[i];
        if (s.lo == 0) return false;
        if (s.lo == k.lo && s.hi == k.hi) return true;
    }
}

void IdentityIndex::KeySet::insert(const Key& k) {
    if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 1024 : slots_.size() * 2);
    for (std::size_t i = slot(k);; i = (i + 1) & (slots_.size() - 1)) {
        Key& s = slots_[i];
        if (s.lo == 0) {
            s = k;
            ++size_;
            return;
        }
        if (s.lo == k.lo && s.hi == k.hi) return;
    }
}

void IdentityIndex::KeySet::reserve(std::size_t keys) {
    std::size_t slots = 1024;
    while (slots < 2 * keys) slots *= 2;
    if (slots > slots_.size()) rehash(slots);
}

void IdentityIndex::KeySet::rehash(std::size_t slots) {
    std::vector<Key> old = std::move(slots_);
    slots_.assign(slots, Key{});
    size_ = 0;
    for (const Key& k : old)
        if (k.lo != 0) insert(k);
}

IdentityIndex::IdentityIndex(int picks, int maxIdentity, int cellCount)
    : picks_(picks),
      limit_(std::max(maxIdentity, 0)),
      subsetSize_(limit_ + 1),
      subsetCount_(subsetSize_ <= kMaxPacked && binomial(picks, subsetSize_) <= kMaxSubsets
                       ? binomial(picks, subsetSize_)
                       : 0),
      never_(subsetSize_ > picks) {
    if (!never_ && subsetCount_ == 0 && cellCount < kMaxBitIds) {
        words_ = cellCount / 64 + 1;
        // Only equal rows are refused: a set of whole rows answers at once.
        exactRows_ = limit_ >= picks_ - 1;
        return;
    }
    rowsOfCell_.resize(static_cast<size_t>(std::max(cellCount, 0)) + 1);
}

void IdentityIndex::fillBits(const std::vector<int>& cells, std::uint64_t* out) const {
    std::fill(out, out + words_, 0);
    for (int cell : cells) out[cell >> 6] |= std::uint64_t{1} << (cell & 63);
}

namespace {
// Whether any stored bit set shares more than `limit` bits with `row`. Built twice, with and
// without the processor's popcount instruction, and chosen when the program starts: the
// instruction is several times faster than the library's bit counting.
__attribute__((target_clones("popcnt", "default"))) bool anyShares(const std::uint64_t* rows,
                                                                   std::size_t words,
                                                                   std::size_t count,
                                                                   const std::uint64_t* row,
                                                                   int limit) {
    for (std::size_t at = 0; at < count; at += words) {
        int shared = 0;
        for (std::size_t k = 0; k < words; ++k) shared += std::popcount(rows[at + k] & row[k]);
        if (shared > limit) return true;
    }
    return false;
}
}  // namespace

std::size_t IdentityIndex::RowHash::operator()(const RowKey& k) const {
    return static_cast<std::size_t>(mix(k[0] ^ mix(k[1] ^ mix(k[2] ^ mix(k[3])))));
}

bool IdentityIndex::rejectsByBits(const std::vector<int>& cells) const {
    std::uint64_t row[kMaxBitIds / 64] = {};
    fillBits(cells, row);
    if (exactRows_) return rows_.count(RowKey{row[0], row[1], row[2], row[3]}) > 0;
    return anyShares(rowBits_.data(), static_cast<std::size_t>(words_), rowBits_.size(), row,
                     limit_);
}

template <typename F>
bool IdentityIndex::anySubset(const int* cells, int n, F&& f) const {
    const int k = subsetSize_;
    if (k > n) return false;
    int idx[kMaxPacked];
    for (int i = 0; i < k; ++i) idx[i] = i;
    while (true) {
        Key key;
        for (int i = 0; i < k; ++i) {
            auto v = static_cast<std::uint64_t>(cells[idx[i]]);
            int bit = i * kBits;
            if (bit < 64) {
                key.lo |= v << bit;
                if (bit + kBits > 64) key.hi |= v >> (64 - bit);
            } else {
                key.hi |= v << (bit - 64);
            }
        }
        if (f(key)) return true;
        int i = k - 1;
        while (i >= 0 && idx[i] == n - k + i) --i;
        if (i < 0) return false;
        ++idx[i];
        for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
    }
}

bool IdentityIndex::rejectsBySubsets(const std::vector<int>& cells) const {
    return anySubset(cells.data(), static_cast<int>(cells.size()),
                     [&](const Key& key) { return seen_.contains(key); });
}

bool IdentityIndex::rejectsByCounting(const std::vector<int>& cells) {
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

bool IdentityIndex::rejects(const std::vector<int>& cells) {
    if (never_) return false;
    if (usesBitSets()) return rejectsByBits(cells);
    if (!subsets_ && subsetsPossible()) {
        std::uint64_t counts = 0;
        for (int cell : cells) counts += rowsOfCell_[static_cast<size_t>(cell)].size();
        if (counts > kCountsPerLookup * subsetCount_) switchToSubsets();
    }
    return subsets_ ? rejectsBySubsets(cells) : rejectsByCounting(cells);
}

void IdentityIndex::addSubsets(const int* cells, int n) {
    anySubset(cells, n, [&](const Key& key) {
        seen_.insert(key);
        return false;
    });
}

void IdentityIndex::expectRows(std::size_t rows) {
    expectedRows_ = rows;
    if (exactRows_) rows_.reserve(std::min<std::size_t>(rows, std::size_t{1} << 22));
    if (subsets_) seen_.reserve(expectedRows_ * subsetCount_);
}

void IdentityIndex::switchToSubsets() {
    subsets_ = true;
    // Sized for the expected key at once, within reason (a few million subsets).
    seen_.reserve(std::min<std::size_t>(expectedRows_ * subsetCount_, std::size_t{1} << 22));
    for (std::size_t at = 0; at + static_cast<size_t>(picks_) <= rowCells_.size();
         at += static_cast<size_t>(picks_))
        addSubsets(rowCells_.data() + at, picks_);
    std::vector<std::vector<std::uint32_t>>().swap(rowsOfCell_);
    std::vector<std::uint16_t>().swap(common_);
    std::vector<int>().swap(rowCells_);
}

void IdentityIndex::add(const std::vector<int>& cells) {
    if (never_) return;
    if (usesBitSets() && exactRows_) {
        std::uint64_t row[kMaxBitIds / 64] = {};
        fillBits(cells, row);
        rows_.insert(RowKey{row[0], row[1], row[2], row[3]});
        return;
    }
    if (usesBitSets()) {
        rowBits_.resize(rowBits_.size() + static_cast<std::size_t>(words_));
        fillBits(cells, rowBits_.data() + rowBits_.size() - static_cast<std::size_t>(words_));
        return;
    }
    if (subsets_) {
        addSubsets(cells.data(), static_cast<int>(cells.size()));
        return;
    }
    auto row = static_cast<std::uint32_t>(common_.size());
    for (int cell : cells) rowsOfCell_[static_cast<size_t>(cell)].push_back(row);
    common_.push_back(0);
    if (subsetsPossible()) rowCells_.insert(rowCells_.end(), cells.begin(), cells.end());
}

}  // namespace common
