// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a long read has come, and its stop: the reader stores the bytes of the file it has
// read and looks at the stop, which the window sets from its "Mégsem".

#include <atomic>
#include <cstdint>

namespace keyeval {

struct ReadProgress {
    std::atomic<std::uint64_t> bytes{0};
    std::atomic<bool> stop{false};
};

}  // namespace keyeval
