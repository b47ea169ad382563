#pragma once
// The hot loops that count bits are built twice on x86-64, with the processor's popcount
// instruction and without it; the loader picks the one this processor runs. Elsewhere, and
// where the whole build already assumes the instruction, one plain version.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__) && defined(__linux__)
#define NUMKEY_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#else
#define NUMKEY_WITH_POPCOUNT
#endif
