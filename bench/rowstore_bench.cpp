// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of filling a list: rows appended one after another (a detail file, an odds list, a key
// read from a file) and rows inserted at their sorted place (a generated key). Report: the
// "per_row" counter (seconds per row); appends should cost about the same per row at 4 M rows
// as at 1 M.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/core/rowstore.h"

namespace {

std::vector<std::string> detailLines(std::size_t n) {
    std::vector<std::string> lines;
    lines.reserve(n);
    char buf[48];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%05zu Esemény %zu", 41000 + i % 1000, i);
        lines.emplace_back(buf);
    }
    return lines;
}

void append(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto lines = detailLines(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = lines;
        state.ResumeTiming();
        common::RowStore store;
        for (auto& line : copy) store.append(std::move(line));
        benchmark::DoNotOptimize(store.size());
        state.PauseTiming();
        { common::RowStore gone = std::move(store); }
        state.ResumeTiming();
    }
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void insertSorted(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> rows;
    rows.reserve(n);
    std::mt19937 rng(7);
    char buf[48];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(
            buf, sizeof buf, "%03u:H %03u:D %03u:V ", static_cast<unsigned>(rng() % 999 + 1),
            static_cast<unsigned>(rng() % 999 + 1), static_cast<unsigned>(rng() % 999 + 1));
        rows.emplace_back(buf);
    }
    for (auto _ : state) {
        common::RowStore store;
        for (const auto& row : rows) store.insertSorted(row);
        benchmark::DoNotOptimize(store.size());
    }
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(append)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(insertSorted)->Arg(32736)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
