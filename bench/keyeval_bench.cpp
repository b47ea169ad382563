// keyeval: evaluating a key file of 720 000 five-number rows against 20 winning numbers,
// beside reading the same file's bytes alone. Report both times; the evaluation (reading,
// decoding, hits, marks, pages and winning rows, no window) should stay within 3x of the read.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/core/random.h"
#include "common/core/textfile.h"
#include "keyeval/core/evaluation.h"

namespace {

std::filesystem::path keyFile() {
    auto path = std::filesystem::temp_directory_path() / "kulcs-bench-key-720000.txt";
    if (std::filesystem::exists(path)) return path;
    common::RandomSource rng(5);
    std::string text;
    text.reserve(720000 * 17);
    char line[32];
    for (int r = 0; r < 720000; ++r) {
        int n[5], k = 0;
        while (k < 5) {
            int x = rng.draw(90);
            bool seen = false;
            for (int i = 0; i < k; ++i) seen = seen || n[i] == x;
            if (!seen) n[k++] = x;
        }
        std::sort(n, n + 5);
        std::snprintf(line, sizeof line, "%02d %02d %02d %02d %02d \r\n", n[0], n[1], n[2], n[3],
                      n[4]);
        text += line;
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void readBytes(benchmark::State& state) {
    auto path = keyFile();
    for (auto _ : state) {
        auto bytes = common::readTextFileBytes(path);
        benchmark::DoNotOptimize(bytes);
    }
}

void evaluateKey(benchmark::State& state) {
    auto path = keyFile();
    std::array<std::string, keyeval::kWinningBoxes> boxes;
    for (int i = 0; i < keyeval::kWinningBoxes; ++i)
        boxes[static_cast<size_t>(i)] = std::to_string(4 * i + 3);
    auto winning = keyeval::readWinning(boxes);
    auto settings = keyeval::readSettings("3", "10");
    std::int64_t rows = 0;
    for (auto _ : state) {
        auto result = keyeval::evaluateFile(path, winning, settings);
        rows = result->rows;
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(readBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(evaluateKey)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
