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

// Whether a read with `progress` (none: a read nobody stops) is to stop.
inline bool stopped(const ReadProgress* progress) {
    return progress && progress->stop.load(std::memory_order_relaxed);
}

// Tells `progress` (if any) the bytes `reader` has read so far.
template <class Reader>
void tellBytes(ReadProgress* progress, const Reader& reader) {
    if (progress) progress->bytes.store(reader.bytesRead(), std::memory_order_relaxed);
}

}  // namespace keyeval
