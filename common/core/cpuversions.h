// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hot loops built twice on x86-64 Linux: with the processor's popcount instruction (or its
// wide vector instructions) and without; the loader picks the version this processor runs.
// Elsewhere, and where the whole build already assumes the instructions, one plain version.

#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__) && !defined(__POPCNT__)
#define KULCS_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#else
#define KULCS_WITH_POPCOUNT
#endif

#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__) && !defined(__AVX2__)
#define KULCS_WITH_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KULCS_WITH_WIDE_VECTORS
#endif
