// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/hugepages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace common {

void* allocateHugePages(std::size_t bytes) {
    void* data = std::aligned_alloc(kHugePage, wholeHugePages(bytes));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Advice only: where the system declines, the memory works in small pages.
    if (data) ::madvise(data, wholeHugePages(bytes), MADV_HUGEPAGE);
#endif
    return data;
}

}  // namespace common
