// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every guarantee key cell shares: the search's seed, the key written out on request and
// the counters of the search.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/core/coversearch.h"
#include "common/core/textfile.h"

namespace guarantee_report {

// KULCS_GUARANTEE_SEED, or 12345 when unset.
inline std::uint64_t seed() {
    if (const char* seed = std::getenv("KULCS_GUARANTEE_SEED"))
        return std::strtoull(seed, nullptr, 10);
    return 12345;
}

// With KULCS_GUARANTEE_OUT naming a folder, the key's lines sorted into the file `name` there.
inline void writeKey(const std::string& name, std::vector<std::string> lines) {
    const char* out = std::getenv("KULCS_GUARANTEE_OUT");
    if (!out) return;
    std::sort(lines.begin(), lines.end());
    common::saveTextLines(std::filesystem::path(out) / name, lines);
}

inline void setCounters(benchmark::State& state, const common::CoverSearchResult& result,
                        std::size_t bound, std::size_t peak) {
    state.counters["rows"] = static_cast<double>(result.rows.size());
    state.counters["first_ms"] = result.firstMs;
    state.counters["best_ms"] = result.bestMs;
    state.counters["bound"] = static_cast<double>(bound);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["moves"] = static_cast<double>(result.moves);
}

}  // namespace guarantee_report
