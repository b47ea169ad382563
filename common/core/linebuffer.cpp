// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/linebuffer.h"

#include <cstdlib>
#include <mutex>
#include <new>

#include "common/core/hugepages.h"

namespace common {

namespace {
constexpr std::size_t kFirstBlock = std::size_t{4} << 10;
constexpr std::size_t kPooledBlock = std::size_t{64} << 10;
constexpr std::size_t kLargeBlock = kHugePage;
// Blocks of lists that are gone wait here for the next lists, up to this much: a list filled
// again and again (every evaluation of a key) reuses memory that is already in place.
constexpr std::size_t kPoolBytes = std::size_t{64} << 20;

struct Pool {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, char*>> blocks;  // capacity, block
    std::size_t bytes = 0;
};
Pool& pool() {
    static Pool* p = new Pool;  // lives as long as the program, never destroyed before a list
    return *p;
}

char* takeFromPool(std::size_t capacity) {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    for (std::size_t i = p.blocks.size(); i-- > 0;) {
        if (p.blocks[i].first != capacity) continue;
        char* block = p.blocks[i].second;
        p.blocks[i] = p.blocks.back();
        p.blocks.pop_back();
        p.bytes -= capacity;
        return block;
    }
    return nullptr;
}
}  // namespace

void LineBuffer::Free::operator()(char* p) const {
    if (capacity >= kPooledBlock) {
        Pool& pl = pool();
        std::lock_guard<std::mutex> lock(pl.mutex);
        if (pl.bytes + capacity <= kPoolBytes) {
            pl.blocks.emplace_back(capacity, p);
            pl.bytes += capacity;
            return;
        }
    }
    std::free(p);
}

void LineBuffer::addBlock(std::size_t atLeast) {
    std::size_t capacity =
        blocks_.empty() ? kFirstBlock : std::min(kLargeBlock, 2 * blocks_.back().capacity);
    capacity = std::max(capacity, atLeast);
    if (capacity >= kLargeBlock)
        capacity = (capacity + kLargeBlock - 1) / kLargeBlock * kLargeBlock;
    char* data = capacity >= kPooledBlock ? takeFromPool(capacity) : nullptr;
    if (!data && capacity >= kLargeBlock) {
        // Whole huge pages where the system offers them: one fault fills 2 MB.
        data = static_cast<char*>(allocateHugePages(capacity));
    } else if (!data) {
        data = static_cast<char*>(std::malloc(capacity));
    }
    if (!data) throw std::bad_alloc();
    Block b;
    b.data = std::unique_ptr<char[], Free>(data, Free{capacity});
    b.capacity = capacity;
    b.firstLine = ends_.size();
    blocks_.push_back(std::move(b));
}

}  // namespace common
