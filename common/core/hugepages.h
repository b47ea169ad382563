// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory in whole 2 MB pages, aligned to them, that the system is asked to back by huge pages
// where it offers them: for large tables whose reads and writes land all over their range,
// where small pages would cost a page-table walk for nearly every access and a fault per 4 KB.

#include <cstddef>

namespace common {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// `bytes` rounded up to whole huge pages.
constexpr std::size_t wholeHugePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// `bytes` (whole huge pages) aligned to a huge page, not cleared; freed by std::free. Null when
// the system refuses.
void* allocateHugePages(std::size_t bytes);

}  // namespace common
