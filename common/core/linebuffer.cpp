#include "common/core/linebuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace common {

namespace {
constexpr std::size_t kFirstBlock = std::size_t{4} << 10;
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;
}  // namespace

void LineBuffer::Free::operator()(char* p) const { std::free(p); }

void LineBuffer::addBlock(std::size_t atLeast) {
    std::size_t capacity =
        blocks_.empty() ? kFirstBlock : std::min(kLargeBlock, 2 * blocks_.back().capacity);
    capacity = std::max(capacity, atLeast);
    char* data = nullptr;
    if (capacity >= kLargeBlock) {
        // Whole huge pages where the system offers them: one fault fills 2 MB.
        capacity = (capacity + kLargeBlock - 1) / kLargeBlock * kLargeBlock;
        data = static_cast<char*>(std::aligned_alloc(kLargeBlock, capacity));
        if (data) ::madvise(data, capacity, MADV_HUGEPAGE);
    } else {
        data = static_cast<char*>(std::malloc(capacity));
    }
    if (!data) throw std::bad_alloc();
    Block b;
    b.data = std::unique_ptr<char[], Free>(data);
    b.capacity = capacity;
    b.firstLine = ends_.size();
    blocks_.push_back(std::move(b));
}

}  // namespace common
