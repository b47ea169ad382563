// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts every allocation of a benchmark program, so that a benchmark can report the peak of
// memory it allocated on top of what was live before. Include in exactly one file of a
// program: it replaces the global operator new and delete.

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_counter {
inline std::atomic<std::size_t> liveBytes{0}, peakBytes{0};

inline void* track(void* p) {
    std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

inline void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return track(p);
}

inline void* countedAligned(std::size_t n, std::align_val_t a) {
    void* p = nullptr;
    if (posix_memalign(&p, static_cast<std::size_t>(a), n ? n : 1) != 0) throw std::bad_alloc();
    return track(p);
}

inline void release(void* p) {
    if (!p) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

// Starts a measurement; the result is the peak above the bytes live at the start.
inline std::size_t begin() {
    std::size_t now = liveBytes.load();
    peakBytes = now;
    return now;
}
inline std::size_t peakSince(std::size_t start) { return peakBytes.load() - start; }
}  // namespace alloc_counter

// A second file of the same program reads the counters with ALLOC_COUNTER_READ_ONLY defined.
#ifndef ALLOC_COUNTER_READ_ONLY
void* operator new(std::size_t n) { return alloc_counter::counted(n); }
void* operator new[](std::size_t n) { return alloc_counter::counted(n); }
void operator delete(void* p) noexcept { alloc_counter::release(p); }
void operator delete[](void* p) noexcept { alloc_counter::release(p); }
void operator delete(void* p, std::size_t) noexcept { alloc_counter::release(p); }
void operator delete[](void* p, std::size_t) noexcept { alloc_counter::release(p); }
void* operator new(std::size_t n, std::align_val_t a) {
    return alloc_counter::countedAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return alloc_counter::countedAligned(n, a);
}
void operator delete(void* p, std::align_val_t) noexcept { alloc_counter::release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { alloc_counter::release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { alloc_counter::release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    alloc_counter::release(p);
}
#endif
