// keyeval: evaluating a key file of 720 000 five-number rows against 20 winning numbers.
// "floor" reads the file into memory and counts each line's winning numbers in a plain loop,
// nothing else; "evaluateKey" is "Kiértékelés" without the window (reading, decoding, hits,
// marks, pages and winning rows) and should stay within 3x of the floor in the same run.
// "history" scores the same key against 3 000 draws of five ("Múltbeli húzások" without the
// window): report its time (under 3 s) and "per_pair" (per row and draw).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/core/random.h"
#include "common/core/textfile.h"
#include "keyeval/core/evaluation.h"
#include "keyeval/core/history.h"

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

void floor(benchmark::State& state) {
    auto path = keyFile();
    std::array<bool, 100> winning{};
    for (int i = 0; i < 20; ++i) winning[static_cast<size_t>(4 * i + 3)] = true;
    std::int64_t hits = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::string bytes(static_cast<size_t>(size), '\0');
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        hits = 0;
        int h = 0, value = 0;
        for (std::size_t i = 0; i < got; ++i) {
            const char c = bytes[i];
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
            } else {
                if (value > 0) h += winning[static_cast<size_t>(std::min(value, 99))];
                value = 0;
                if (c == '\n') {
                    hits += h;
                    h = 0;
                }
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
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

void history(benchmark::State& state) {
    auto path = keyFile();
    auto key = keyeval::readHistoryKey(path, keyeval::readSettings("3", "10"));
    std::string drawsText;
    common::RandomSource rng(11);
    for (int d = 0; d < 3000; ++d) {
        drawsText += "2024;" + std::to_string(d) + ";";
        std::vector<int> draw;
        while (draw.size() < 5) {
            int x = rng.draw(90);
            if (std::find(draw.begin(), draw.end(), x) == draw.end()) draw.push_back(x);
        }
        for (int x : draw) drawsText += std::to_string(x) + ";";
        drawsText += "\r\n";
    }
    const auto draws = keyeval::parseDraws(drawsText, 5);
    for (auto _ : state) {
        auto result = keyeval::evaluateHistory(*key, draws, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(result);
    }
    const double pairs = static_cast<double>(state.iterations()) *
                         static_cast<double>(key->rows()) * static_cast<double>(draws.draws.size());
    state.counters["per_pair"] =
        benchmark::Counter(pairs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(evaluateKey)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(history)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
