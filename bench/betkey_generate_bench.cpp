// Cost of betkey's key generation per accepted row as the key grows: 999 events with three
// tips each and type 7. Max identity 6 refuses only duplicates; max identity 3 makes every
// candidate look up its 4-element subsets. Report: the "per_row" counter (seconds per
// accepted row); the figure at 32000 rows should stay within 3x of the one at 1000 rows.

#include <benchmark/benchmark.h>

#include "betkey/core/generator.h"

namespace {

betkey::EventTable fullTable() {
    betkey::EventTable t;
    t.setEventCount(999);
    for (int cell = 1; cell <= t.cellCount; ++cell) {
        t.odds[static_cast<size_t>(cell)] = 2.0f;
        t.click(cell, true);
    }
    return t;
}

void generate(benchmark::State& state) {
    static const betkey::EventTable table = fullTable();
    const auto rows = static_cast<double>(state.range(0));
    const auto identity = static_cast<int>(state.range(1));
    betkey::RunParams params;
    params.t = 7;
    params.gameType = 7;
    params.ticketCount = rows;
    params.maxNonLead = 7;
    params.maxIdentity = identity;
    params.variationLimit = betkey::kMaxKeyRows;
    std::uint32_t seed = 1;
    std::size_t made = 0;
    for (auto _ : state) {
        common::RandomSource rng(seed++);
        common::RowStore key;
        // The window's hook checks a clock and a flag before every draw.
        bool stop = false;
        betkey::generateKey(table, params, rng, key, [&] { return stop; });
        made += key.size();
        benchmark::DoNotOptimize(key);
    }
    state.counters["rows"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(made), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(generate)
    ->ArgNames({"rows", "identity"})
    ->ArgsProduct({{1000, 8000, 32000}, {6, 3}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
