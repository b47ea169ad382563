// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/identity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "common/core/cpuversions.h"
#include "common/core/hugepages.h"

namespace common {

namespace {
// The index's table may take this much, which leaves the program under half a gigabyte with
// its key and the table's rebuild when a key outgrows it. Past it (thousands of subsets a row
// over many ids) the stored rows are compared instead.
constexpr double kBudgetBytes = 256.0 * (1 << 20);
constexpr double kLoad = 0.75, kMaxLoad = 0.92;
// A hashed slot: the row number + 1 above, hash bits below.
constexpr int kTagBits = 12;
constexpr std::uint32_t kTagMask = (1u << kTagBits) - 1;
constexpr std::size_t kMaxHashedRows = (std::size_t{1} << (32 - kTagBits)) - 2;
// Rows compared by bit sets while the ids fit this many bits.
constexpr int kMaxBitIds = 256;
// Subset keys are looked up in chunks: all of a chunk's memory reads are started before the
// first is needed.
constexpr int kChunk = 64;

double binomialReal(int n, int k) {
    if (k < 0 || k > n) return 0;
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0x7FB5D329728EA185ull;
    h ^= h >> 27;
    h *= 0x81DADEF4BC2DD44Dull;
    return h ^ (h >> 33);
}

// The hash scaled to 0..slots-1 (the high half of a 64 x 64-bit product), so that a table
// need not have a power-of-two size.
__extension__ typedef unsigned __int128 Wide;
std::size_t slotOf(std::uint64_t hash, std::size_t slots) {
    return static_cast<std::size_t>((static_cast<Wide>(hash) * slots) >> 64);
}

// Whether any stored bit set shares more than `limit` bits with `row`. Built twice, with and
// without the processor's popcount instruction, and chosen when the program starts.
KULCS_WITH_POPCOUNT bool anyShares(const std::uint64_t* rows, std::size_t words, std::size_t count,
                                   const std::uint64_t* row, int limit) {
    for (std::size_t at = 0; at < count; at += words) {
        int shared = 0;
        for (std::size_t k = 0; k < words; ++k) shared += std::popcount(rows[at + k] & row[k]);
        if (shared > limit) return true;
    }
    return false;
}
}  // namespace

template <typename T>
void IdentityIndex::Table<T>::clear() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
}

template <typename T>
void IdentityIndex::Table<T>::assign(std::size_t n) {
    clear();
    std::size_t bytes = std::max<std::size_t>(n * sizeof(T), 64);
    void* data = nullptr;
    if (bytes >= 4 * kHugePage) {
        bytes = wholeHugePages(bytes);
        data = allocateHugePages(bytes);
    } else {
        bytes = (bytes + 63) / 64 * 64;
        data = std::aligned_alloc(64, bytes);
    }
    if (!data) throw std::bad_alloc();
    data_ = static_cast<T*>(data);
    std::memset(data_, 0, bytes);
    size_ = n;
}

template class IdentityIndex::Table<std::uint64_t>;
template class IdentityIndex::Table<std::uint32_t>;

IdentityIndex::IdentityIndex(int picks, int maxIdentity, IdentityLayout layout,
                             std::size_t expectedRows)
    : picks_(std::max(picks, 0)),
      limit_(std::max(maxIdentity, 0)),
      subsetSize_(limit_ + 1),
      expected_(std::max<std::size_t>(expectedRows, 1)) {
    const int cells = std::max(layout.cellCount, 0);
    const int width = std::max(layout.groupWidth, 1);
    compactOf_.assign(static_cast<std::size_t>(cells) + 1, -1);
    int lastGroup = -1, inGroup = 0;
    for (int id = 1; id <= cells; ++id) {
        const auto u = static_cast<std::size_t>(id);
        if (!layout.usable.empty() && (u >= layout.usable.size() || !layout.usable[u])) continue;
        int group = (id - 1) / width;
        if (group != lastGroup) {
            lastGroup = group;
            ++groups_;
            inGroup = 0;
        }
        compactOf_[u] = ids_++;
        groupOf_.push_back(static_cast<std::uint32_t>(groups_ - 1));
        digitOf_.push_back(static_cast<std::uint32_t>(inGroup++));
        base_ = std::max(base_, inGroup);
    }
    if (ids_ > 65535 || picks_ > 64)
        throw std::invalid_argument("identity index: too many ids or picks");
    inCand_.assign(static_cast<std::size_t>(ids_), 0);
    cand_.resize(static_cast<std::size_t>(picks_));
    if (subsetSize_ > picks_) return;  // rows can never share more than the limit

    const int k = subsetSize_;
    binom_.assign(static_cast<std::size_t>(k + 1) * static_cast<std::size_t>(groups_), 0);
    // Pascal's rule in wrapping arithmetic: exact where the ranks fit, a fine hash elsewhere.
    std::vector<std::uint64_t> row(static_cast<std::size_t>(k) + 1, 0);
    for (int g = 0; g < groups_; ++g) {
        // row[i] = C(g, i)
        if (g == 0) {
            std::fill(row.begin(), row.end(), 0);
            row[0] = 1;
        } else {
            for (int i = k; i >= 1; --i)
                row[static_cast<std::size_t>(i)] += row[static_cast<std::size_t>(i - 1)];
        }
        for (int i = 0; i <= k; ++i)
            binom_[static_cast<std::size_t>(i) * static_cast<std::size_t>(groups_) +
                   static_cast<std::size_t>(g)] = row[static_cast<std::size_t>(i)];
    }
    digitWeight_.assign(static_cast<std::size_t>(k), 1);
    for (int i = 1; i < k; ++i)
        digitWeight_[static_cast<std::size_t>(i)] =
            digitWeight_[static_cast<std::size_t>(i - 1)] * static_cast<std::uint64_t>(base_);
    groupWeight_ =
        digitWeight_[static_cast<std::size_t>(k - 1)] * static_cast<std::uint64_t>(base_);
    terms_.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(picks_), 0);
    choose(expected_);
}

IdentityIndex::Plan IdentityIndex::plan(std::size_t expectedRows) const {
    Plan p;
    if (subsetSize_ > picks_) return p;
    const int k = subsetSize_;
    const double perRow = binomialReal(picks_, k);
    const double bitmapBits = binomialReal(groups_, k) * std::pow(double(base_), k);
    const double bitmapBytes = std::ceil(bitmapBits / 64) * 8;
    const double keys = std::max(perRow * double(std::min(expectedRows, kMaxHashedRows)), 1.0);
    const double slots = std::max(std::ceil(keys / kLoad), 1024.0);
    const double hashBytes = slots * 4;
    const bool bitmapFits = bitmapBits < 1.8e19 && bitmapBytes <= kBudgetBytes;
    const bool hashFits = hashBytes <= kBudgetBytes && expectedRows <= kMaxHashedRows;
    if (bitmapFits && (!hashFits || bitmapBytes <= hashBytes)) {
        p.method = Method::Bitmap;
        p.bytes = static_cast<std::size_t>(bitmapBytes);
    } else if (hashFits) {
        p.method = Method::Hash;
        p.hashSlots = static_cast<std::size_t>(slots);
        p.bytes = static_cast<std::size_t>(hashBytes);
    } else {
        p.method = ids_ <= kMaxBitIds ? Method::BitScan : Method::CountScan;
    }
    return p;
}

void IdentityIndex::choose(std::size_t expectedRows) {
    Plan p = plan(expectedRows);
    method_ = p.method;
    bitmap_.clear();
    slots_.clear();
    std::vector<std::uint64_t>().swap(rowBits_);
    std::vector<std::vector<std::uint32_t>>().swap(rowsOfId_);
    std::vector<std::uint16_t>().swap(common_);
    keys_ = 0;
    words_ = 0;
    switch (method_) {
        case Method::Never:
            break;
        case Method::Bitmap:
            bitmap_.assign(p.bytes / 8);
            break;
        case Method::Hash:
            slots_.assign(p.hashSlots);
            break;
        case Method::BitScan:
            words_ = ids_ / 64 + 1;
            break;
        case Method::CountScan:
            rowsOfId_.resize(static_cast<std::size_t>(ids_));
            break;
    }
}

void IdentityIndex::toCompact(const std::vector<int>& cells) {
    if (static_cast<int>(cells.size()) != picks_)
        throw std::invalid_argument("identity index: a row of another length");
    for (int j = 0; j < picks_; ++j) {
        int id = cells[static_cast<std::size_t>(j)];
        if (id < 1 || static_cast<std::size_t>(id) >= compactOf_.size() ||
            compactOf_[static_cast<std::size_t>(id)] < 0)
            throw std::invalid_argument("identity index: an id outside the layout");
        cand_[static_cast<std::size_t>(j)] =
            static_cast<std::uint16_t>(compactOf_[static_cast<std::size_t>(id)]);
    }
}

void IdentityIndex::computeTerms() {
    const auto k = static_cast<std::size_t>(subsetSize_);
    const auto n = static_cast<std::size_t>(picks_);
    const auto g = static_cast<std::size_t>(groups_);
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t group = groupOf_[cand_[j]];
        const std::uint64_t digit = digitOf_[cand_[j]];
        for (std::size_t i = 0; i < k; ++i)
            terms_[i * n + j] =
                binom_[(i + 1) * g + group] * groupWeight_ + digit * digitWeight_[i];
    }
}

// Calls emit(keys, count) with the ranks of the candidate's (m+1)-subsets, a chunk at a time,
// until emit returns true. The rank of a subset with groups g0 < g1 < ... and digits d0, d1,
// ... is (sum C(g_i, i+1)) x base^(m+1) + sum d_i x base^i: the combinatorial number system
// over the groups, with the digits beside it.
template <typename Emit>
bool IdentityIndex::forEachSubset(Emit&& emit) const {
    const int k = subsetSize_, n = picks_;
    int idx[64];
    std::uint64_t acc[65];
    std::uint64_t chunk[kChunk];
    int filled = 0;
    acc[0] = 0;
    for (int i = 0; i < k; ++i) {
        idx[i] = i;
        acc[i + 1] = acc[i] + terms_[static_cast<std::size_t>(i * n + i)];
    }
    while (true) {
        chunk[filled++] = acc[k];
        if (filled == kChunk) {
            if (emit(chunk, filled)) return true;
            filled = 0;
        }
        int i = k - 1;
        while (i >= 0 && idx[i] == n - k + i) --i;
        if (i < 0) break;
        ++idx[i];
        acc[i + 1] = acc[i] + terms_[static_cast<std::size_t>(i * n + idx[i])];
        for (int j = i + 1; j < k; ++j) {
            idx[j] = idx[j - 1] + 1;
            acc[j + 1] = acc[j] + terms_[static_cast<std::size_t>(j * n + idx[j])];
        }
    }
    return filled > 0 && emit(chunk, filled);
}

bool IdentityIndex::rejectsByBitmap() const {
    const std::uint64_t* bits = bitmap_.data();
    return forEachSubset([bits](const std::uint64_t* keys, int count) {
        for (int c = 0; c < count; ++c) __builtin_prefetch(bits + (keys[c] >> 6));
        for (int c = 0; c < count; ++c)
            if ((bits[keys[c] >> 6] >> (keys[c] & 63)) & 1) return true;
        return false;
    });
}

bool IdentityIndex::rowSharesMore(std::uint32_t row) const {
    const std::uint16_t* ids = rowIds_.data() + std::size_t{row} * static_cast<std::size_t>(picks_);
    int shared = 0;
    for (int j = 0; j < picks_; ++j) shared += inCand_[ids[j]];
    return shared > limit_;
}

bool IdentityIndex::rejectsByHash() const {
    const std::uint32_t* table = slots_.data();
    const std::size_t n = slots_.size();
    return forEachSubset([&](const std::uint64_t* keys, int count) {
        std::uint64_t hashes[kChunk];
        for (int c = 0; c < count; ++c) {
            hashes[c] = mix(keys[c]);
            __builtin_prefetch(table + slotOf(hashes[c], n));
        }
        for (int c = 0; c < count; ++c) {
            const auto tag = static_cast<std::uint32_t>(hashes[c]) & kTagMask;
            for (std::size_t s = slotOf(hashes[c], n);; s = s + 1 == n ? 0 : s + 1) {
                const std::uint32_t v = table[s];
                if (v == 0) break;
                if ((v & kTagMask) == tag && rowSharesMore((v >> kTagBits) - 1)) return true;
            }
        }
        return false;
    });
}

bool IdentityIndex::rejectsByBits() const {
    std::uint64_t row[kMaxBitIds / 64 + 1] = {};
    for (int j = 0; j < picks_; ++j) row[cand_[j] >> 6] |= std::uint64_t{1} << (cand_[j] & 63);
    return anyShares(rowBits_.data(), static_cast<std::size_t>(words_), rowBits_.size(), row,
                     limit_);
}

bool IdentityIndex::rejectsByCounting() {
    bool over = false;
    for (int j = 0; j < picks_ && !over; ++j) {
        for (std::uint32_t row : rowsOfId_[cand_[j]]) {
            if (common_[row] == 0) touched_.push_back(row);
            if (++common_[row] > limit_) {
                over = true;
                break;
            }
        }
    }
    for (std::uint32_t row : touched_) common_[row] = 0;
    touched_.clear();
    return over;
}

bool IdentityIndex::rejects(const std::vector<int>& cells) {
    if (method_ == Method::Never || rowCount_ == 0) return false;
    toCompact(cells);
    switch (method_) {
        case Method::Bitmap:
            computeTerms();
            return rejectsByBitmap();
        case Method::Hash: {
            computeTerms();
            for (std::uint16_t id : cand_) inCand_[id] = 1;
            bool r = rejectsByHash();
            for (std::uint16_t id : cand_) inCand_[id] = 0;
            return r;
        }
        case Method::BitScan:
            return rejectsByBits();
        case Method::CountScan:
            return rejectsByCounting();
        case Method::Never:
            break;
    }
    return false;
}

// Records the row already in rowIds_ (and in cand_) in the method's table.
void IdentityIndex::store(std::uint32_t row) {
    switch (method_) {
        case Method::Never:
            break;
        case Method::Bitmap: {
            computeTerms();
            std::uint64_t* bits = bitmap_.data();
            forEachSubset([bits](const std::uint64_t* keys, int count) {
                for (int c = 0; c < count; ++c)
                    bits[keys[c] >> 6] |= std::uint64_t{1} << (keys[c] & 63);
                return false;
            });
            break;
        }
        case Method::Hash: {
            computeTerms();
            std::uint32_t* table = slots_.data();
            const std::size_t n = slots_.size();
            const std::uint32_t value = (row + 1) << kTagBits;
            std::size_t added = 0;
            forEachSubset([&](const std::uint64_t* keys, int count) {
                for (int c = 0; c < count; ++c) {
                    const std::uint64_t h = mix(keys[c]);
                    std::size_t s = slotOf(h, n);
                    while (table[s] != 0) s = s + 1 == n ? 0 : s + 1;
                    table[s] = value | (static_cast<std::uint32_t>(h) & kTagMask);
                }
                added += static_cast<std::size_t>(count);
                return false;
            });
            keys_ += added;
            break;
        }
        case Method::BitScan: {
            const auto w = static_cast<std::size_t>(words_);
            rowBits_.resize(rowBits_.size() + w, 0);
            std::uint64_t* bits = rowBits_.data() + rowBits_.size() - w;
            for (std::uint16_t id : cand_) bits[id >> 6] |= std::uint64_t{1} << (id & 63);
            break;
        }
        case Method::CountScan:
            for (std::uint16_t id : cand_) rowsOfId_[id].push_back(row);
            common_.push_back(0);
            break;
    }
}

void IdentityIndex::rebuild(std::size_t expectedRows) {
    expected_ = expectedRows;
    choose(expected_);
    const auto n = static_cast<std::size_t>(picks_);
    for (std::size_t r = 0; r < rowCount_; ++r) {
        std::copy(rowIds_.begin() + static_cast<std::ptrdiff_t>(r * n),
                  rowIds_.begin() + static_cast<std::ptrdiff_t>((r + 1) * n), cand_.begin());
        store(static_cast<std::uint32_t>(r));
    }
}

void IdentityIndex::add(const std::vector<int>& cells) {
    if (method_ == Method::Never) return;
    toCompact(cells);
    const auto row = static_cast<std::uint32_t>(rowCount_);
    rowIds_.insert(rowIds_.end(), cand_.begin(), cand_.end());
    ++rowCount_;
    const bool tooFull =
        method_ == Method::Hash &&
        (rowCount_ > kMaxHashedRows ||
         double(keys_) + binomialReal(picks_, subsetSize_) > kMaxLoad * double(slots_.size()));
    if (rowCount_ > expected_ || tooFull) {
        // The key outgrew what the index was chosen for: choose again for twice the size.
        const std::size_t grown = std::max(rowCount_, 2 * expected_);
        if (tooFull || plan(grown).method != method_) {
            rebuild(grown);
            return;
        }
        expected_ = grown;
    }
    store(row);
}

}  // namespace common
