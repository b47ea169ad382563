// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: the input as the bytes of a file, decoded as the programs
// decode what they read, and a check that aborts (so libFuzzer keeps the input) when a
// property that must hold does not.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/core/textfile.h"

namespace fuzzing {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The file's text as a reader of the suite sees it.
inline std::string fileText(const std::uint8_t* data, std::size_t size) {
    return common::fromCp1250(bytesOf(data, size));
}

inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
