// SPDX-License-Identifier: GPL-3.0-or-later
// keyeval: evaluating a key file of 720 000 five-number rows against 20 winning numbers.
// "floor" reads the file into memory and counts each line's winning numbers in a plain loop,
// nothing else; "evaluateKey" is "Kiértékelés" without the window (reading, decoding, hits,
// marks, pages and winning rows) and should stay within 3x of the floor in the same run.
// "history" scores the same key against 3 000 draws of five ("Múltbeli húzások" without the
// window): report its time (under 3 s) and "per_pair" (per row and draw).
// "historyStop" starts a run of past draws as the window does (two threads), waits for its
// first progress, sets the stop and reports "first_progress_s" and "stop_s" (the time from the
// stop to the end of the run, the window's "Mégsem" to idle; under 0.2 s): 50 000 rows x
// 1 000 000 draws, and 720 000 rows that repeat a number x 3 000 draws.
// "bigRead" puts a 1 GB file of lines that hold no row and no draw through the draw reader, the
// pages of "Kulcs választás" and "Kiértékelés": "first_progress_s" (the first bytes reported),
// "stop_s" (a stop set then, to the reader's end) and "whole_s" (the read left alone); and a
// key of one line of a gigabyte through the recording window's load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "common/core/keyfile.h"
#include "common/core/random.h"
#include "common/core/textfile.h"
#include "keyeval/core/evaluation.h"
#include "keyeval/core/history.h"
#include "keyeval/core/keytable.h"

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

// A long history: a million draws against a key of some thousands of rows, where the work
// must not stream the draws once for every few rows.
void historyManyDraws(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    keyeval::HistoryKey key(keyeval::readSettings("3", "10"));
    common::RandomSource rng(5);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<int> row;
        while (row.size() < 6) {
            int x = rng.draw(90);
            if (std::find(row.begin(), row.end(), x) == row.end()) row.push_back(x);
        }
        std::sort(row.begin(), row.end());
        key.add(common::keyRowText(row));
    }
    keyeval::DrawFile draws;
    for (std::size_t d = 0; d < keyeval::kMaxDraws; ++d) {
        std::array<int, 5> draw{};
        for (std::size_t i = 0; i < draw.size();) {
            int x = rng.draw(90);
            if (std::find(draw.begin(), draw.begin() + static_cast<long>(i), x) ==
                draw.begin() + static_cast<long>(i))
                draw[i++] = x;
        }
        std::string line;
        for (int x : draw) line += std::to_string(x) + " ";
        draws.draws.push_back(*keyeval::parseDrawLine(line, 5));
    }
    for (auto _ : state) benchmark::DoNotOptimize(keyeval::evaluateHistory(key, draws, 2));
    const double pairs = static_cast<double>(state.iterations()) * static_cast<double>(rows) *
                         static_cast<double>(draws.draws.size());
    state.counters["per_pair"] =
        benchmark::Counter(pairs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

namespace {
using Clock = std::chrono::steady_clock;
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs `work` on a thread; waits until `progressed` says it has got somewhere, sets `stop`,
// and measures how long the work takes to end from there.
void measureStop(benchmark::State& state, const std::function<void()>& work,
                 const std::function<bool()>& progressed, std::atomic<bool>& stop) {
    const auto start = Clock::now();
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    while (!progressed() && !finished) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto first = Clock::now();
    stop = true;
    worker.join();
    const auto end = Clock::now();
    state.counters["first_progress_s"] = seconds(first - start);
    state.counters["stop_s"] = seconds(end - first);
}
}  // namespace

void historyStop(benchmark::State& state) {
    const bool repeated = state.range(0) == 1;
    const std::size_t rows = repeated ? 720000 : 50000;
    const std::size_t drawCount = repeated ? 3000 : 1000000;
    keyeval::HistoryKey key(keyeval::readSettings("3", "10"));
    common::RandomSource rng(7);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<int> row;
        while (row.size() < 5) row.push_back(rng.draw(90));
        if (repeated) row[1] = row[0];
        std::sort(row.begin(), row.end());
        key.add(common::keyRowText(row));
    }
    keyeval::DrawFile draws;
    for (std::size_t d = 0; d < drawCount; ++d) {
        std::string line;
        std::vector<int> draw;
        while (draw.size() < 5) {
            int x = rng.draw(90);
            if (std::find(draw.begin(), draw.end(), x) == draw.end()) draw.push_back(x);
        }
        for (int x : draw) line += std::to_string(x) + " ";
        draws.draws.push_back(*keyeval::parseDrawLine(line, 5));
    }
    for (auto _ : state) {
        std::atomic<std::size_t> done{0};
        std::atomic<bool> stop{false};
        measureStop(
            state,
            [&] {
                benchmark::DoNotOptimize(keyeval::evaluateHistory(key, draws, 2, &done, &stop));
            },
            [&] { return done.load() > 0; }, stop);
    }
    state.counters["rows"] = static_cast<double>(key.scoredRows());
    state.counters["draws"] = static_cast<double>(drawCount);
}

namespace {
std::filesystem::path nonRowFile() {
    auto path = std::filesystem::temp_directory_path() / "kulcs-bench-nonrows-1g.txt";
    constexpr std::uintmax_t kSize = std::uintmax_t{1} << 30;
    std::error_code error;
    if (std::filesystem::file_size(path, error) == kSize) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Lines of a report, not a key or a draw: no numbers, no separators.
    std::string block;
    while (block.size() < (std::size_t{1} << 20)) block += "Ez a sor nem kulcssor es nem huzas\r\n";
    block.resize(std::size_t{1} << 20);
    block[block.size() - 2] = '\r';
    block[block.size() - 1] = '\n';
    for (int i = 0; i < 1024; ++i)
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}
}  // namespace

namespace {
// A key of one line of a gigabyte, then a row: the recording window's load passes over it.
std::filesystem::path oneLineFile() {
    auto path = std::filesystem::temp_directory_path() / "kulcs-bench-oneline-1g.txt";
    constexpr std::uintmax_t kSize = (std::uintmax_t{1} << 30) + 8;
    std::error_code error;
    if (std::filesystem::file_size(path, error) == kSize) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string block;
    while (block.size() < (std::size_t{1} << 20)) block += "01 ";
    block.resize(std::size_t{1} << 20);
    for (int i = 0; i < 1024; ++i)
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out << "\r\n02 03 \r\n";
    return path;
}
}  // namespace

void bigRead(benchmark::State& state) {
    const auto path = state.range(0) == 3 ? oneLineFile() : nonRowFile();
    keyeval::Winning winning;
    winning.flag[1] = true;
    winning.count = 1;
    const auto settings = keyeval::readSettings("3", "10");
    const std::function<void(keyeval::ReadProgress*)> readers[] = {
        [&](keyeval::ReadProgress* p) {
            benchmark::DoNotOptimize(keyeval::readDrawFile(path, 5, false, p));
        },
        [&](keyeval::ReadProgress* p) {
            benchmark::DoNotOptimize(keyeval::readKeyPagesFile(path, p));
        },
        [&](keyeval::ReadProgress* p) {
            benchmark::DoNotOptimize(keyeval::evaluateFile(path, winning, settings, p));
        },
        [&](keyeval::ReadProgress* p) {
            keyeval::KeyTable table;
            benchmark::DoNotOptimize(keyeval::loadKeyFile(path, table, p));
        },
    };
    const auto& read = readers[state.range(0)];
    for (auto _ : state) {
        keyeval::ReadProgress progress;
        measureStop(
            state, [&] { read(&progress); }, [&] { return progress.bytes.load() > 0; },
            progress.stop);
        keyeval::ReadProgress alone;
        const auto start = Clock::now();
        read(&alone);
        state.counters["whole_s"] = seconds(Clock::now() - start);
        state.counters["whole_MB"] = static_cast<double>(alone.bytes.load()) / 1e6;
    }
}

BENCHMARK(floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(evaluateKey)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(history)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(historyManyDraws)
    ->ArgName("rows")
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(historyStop)
    ->ArgName("repeated")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 0: the draw reader, 1: "Kulcs választás"'s pages, 2: "Kiértékelés", 3: the recording
// window's "Betölt" of a key whose first line is a gigabyte long.
BENCHMARK(bigRead)
    ->ArgName("reader")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
