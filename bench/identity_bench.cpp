// SPDX-License-Identifier: GPL-3.0-or-later
// The max identity check of the four generators, at every (row length, max identity) each
// program allows, as the key grows.
//
// Candidates are drawn as each generator draws them, one id per group from the marked ids:
//   numkey    all 90 numbers chosen                       t 1..10, m 1..t-1 (type 1: m 0)
//   poolkey   13 events, every sign marked                t 13,    m 1..12
//   betkey    100 events, every outcome marked (300 ids)  t 1..14, m 0..t-1
//   scorekey  14 matches, every score marked (224 ids)    t 1..6,  m 0..t-1
// A run draws candidates until the key holds `rows` rows, or until it has drawn
// 2 x rows + 10 000 candidates (a saturated key refuses every further one).
//
// Counters: "per_candidate" (seconds per candidate, accepted or refused), "rows" (rows
// accepted), "peak_MB" (allocated at the peak), "method" (0 never, 1 bitmap, 2 hash,
// 3 bit sets, 4 counting over the rows of each id). The cost per candidate at 32 736 rows (and
// numkey's 327 360) should stay within 2x of the one at 1 000 rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "common/core/identity.h"

namespace {

struct Program {
    int groups, width;
};

constexpr Program kNumkey{90, 1}, kPoolkey{13, 3}, kBetkey{100, 3}, kScorekey{14, 16};

void run(benchmark::State& state, const Program& p) {
    const auto t = static_cast<int>(state.range(0));
    const auto m = static_cast<int>(state.range(1));
    const auto rows = static_cast<std::size_t>(state.range(2));
    const common::IdentityLayout layout{p.groups * p.width, p.width, {}};
    const std::size_t cap = 2 * rows + 10000;
    double candidates = 0, accepted = 0;
    std::size_t worstPeak = 0;
    int method = 0;
    std::uint32_t seed = 1;
    std::vector<int> row;
    std::vector<char> used(static_cast<std::size_t>(p.groups), 0);
    for (auto _ : state) {
        std::size_t before = alloc_counter::begin();
        {
            std::mt19937 rng(seed++);
            common::IdentityIndex index(t, m, layout, rows);
            method = static_cast<int>(index.method());
            std::size_t drawn = 0;
            while (index.rows() < rows && drawn < cap) {
                row.clear();
                while (static_cast<int>(row.size()) < t) {
                    int id =
                        static_cast<int>(rng() % static_cast<unsigned>(p.groups * p.width)) + 1;
                    auto g = static_cast<std::size_t>((id - 1) / p.width);
                    if (used[g]) continue;
                    used[g] = 1;
                    row.push_back(id);
                }
                for (int id : row) used[static_cast<std::size_t>((id - 1) / p.width)] = 0;
                std::sort(row.begin(), row.end());
                ++drawn;
                if (!index.rejects(row)) index.add(row);
            }
            candidates += static_cast<double>(drawn);
            accepted += static_cast<double>(index.rows());
            worstPeak = std::max(worstPeak, alloc_counter::peakSince(before));
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["per_candidate"] =
        benchmark::Counter(candidates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows"] = accepted / iterations;
    state.counters["peak_MB"] = static_cast<double>(worstPeak) / (1 << 20);
    state.counters["method"] = method;
}

void numkey(benchmark::State& s) { run(s, kNumkey); }
void poolkey(benchmark::State& s) { run(s, kPoolkey); }
void betkey(benchmark::State& s) { run(s, kBetkey); }
void scorekey(benchmark::State& s) { run(s, kScorekey); }

void grid(benchmark::internal::Benchmark* b, int minT, int maxT, int minM, bool typeOneZero,
          std::initializer_list<std::int64_t> sizes) {
    b->ArgNames({"t", "m", "rows"})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    for (int t = minT; t <= maxT; ++t)
        for (int m = (t == 1 && typeOneZero) ? 0 : minM; m <= t - 1; ++m)
            for (auto rows : sizes) b->Args({t, m, rows});
}

}  // namespace

BENCHMARK(numkey)->Apply([](benchmark::internal::Benchmark* b) {
    grid(b, 1, 10, 1, true, {1000, 32736});
    for (auto [t, m] : {std::pair{5, 4}, std::pair{8, 5}, std::pair{10, 7}})
        b->Args({t, m, 327360});
});
BENCHMARK(poolkey)->Apply([](benchmark::internal::Benchmark* b) {
    grid(b, 13, 13, 1, false, {1000, 32736});
});
BENCHMARK(betkey)->Apply([](benchmark::internal::Benchmark* b) {
    grid(b, 1, 14, 0, true, {1000, 32736});
});
BENCHMARK(scorekey)->Apply([](benchmark::internal::Benchmark* b) {
    grid(b, 1, 6, 0, true, {1000, 32736});
});

BENCHMARK_MAIN();
