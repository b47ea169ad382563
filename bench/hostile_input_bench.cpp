// SPDX-License-Identifier: GPL-3.0-or-later
// Large and unusual inputs through every reader of the suite, as a user picks them under
// "Minden(*.*)": a key whose one line is 240 KB long, a 3 GB sparse file (one endless line of
// zero bytes), and numkey's random test with 20 000 000 draws.
// Report the time and "peak_MB" (allocated at the peak) of each: a reader keeps what its format
// holds and reads a long row in one pass, whatever the file's size.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "alloc_counter.h"
#include "betkey/core/files.h"
#include "common/core/keyfile.h"
#include "common/core/lastkey.h"
#include "common/core/textfile.h"
#include "keyeval/core/evaluation.h"
#include "keyeval/core/keytable.h"
#include "numkey/core/keyload.h"
#include "numkey/core/randomtest.h"
#include "scorekey/core/scoretable.h"

namespace {

namespace fs = std::filesystem;

// One key row of 80 000 numbers (240 KB) with an "é" in it, then a short row.
fs::path longLineFile() {
    auto path = fs::temp_directory_path() / "kulcs-bench-long-line.txt";
    if (fs::exists(path)) return path;
    std::string line;
    for (int i = 0; i < 80000; ++i)
        line += (i == 40000 ? "\xE9"
                              "5 "
                            : "05 ");
    std::ofstream(path, std::ios::binary) << line << "\r\n01 02 03 04 05 \r\n";
    return path;
}

// Three gigabytes that take no disk: a file of one endless line of zero bytes.
fs::path sparseFile() {
    auto path = fs::temp_directory_path() / "kulcs-bench-sparse-3g.txt";
    if (!fs::exists(path)) {
        std::ofstream(path, std::ios::binary).flush();
        if (::truncate(path.c_str(), std::int64_t{3} << 30) != 0) return {};
    }
    return path;
}

keyeval::Winning winning() {
    std::array<std::string, keyeval::kWinningBoxes> boxes;
    for (int i = 0; i < 5; ++i) boxes[static_cast<size_t>(i)] = std::to_string(i + 1);
    return keyeval::readWinning(boxes);
}

// Every reader of the suite, by the name of what it reads.
using Reader = void (*)(const fs::path&);
const std::vector<std::pair<const char*, Reader>>& readers() {
    static const std::vector<std::pair<const char*, Reader>> list = {
        {"keyeval_evaluate",
         [](const fs::path& p) {
             auto r = keyeval::evaluateFile(p, winning(), keyeval::readSettings("3", "10"));
             benchmark::DoNotOptimize(r);
         }},
        {"keyeval_choose",
         [](const fs::path& p) { benchmark::DoNotOptimize(keyeval::readKeyPagesFile(p)); }},
        {"keyeval_recording_load",
         [](const fs::path& p) {
             keyeval::KeyTable table;
             benchmark::DoNotOptimize(keyeval::loadKeyFile(p, table));
         }},
        {"numkey_load",
         [](const fs::path& p) {
             auto text = common::readTextFile(p, numkey::keyFileLimit());
             auto load = numkey::readKeyRows(*text);
             numkey::Selection s;
             benchmark::DoNotOptimize(numkey::rebuildChosen(s, load.rows, 5));
         }},
        {"numkey_list",
         [](const fs::path& p) {
             benchmark::DoNotOptimize(common::readTextFile(p, numkey::listFileLimit()));
         }},
        {"numkey_selection",
         [](const fs::path& p) {
             benchmark::DoNotOptimize(common::readTextFile(
                 p, common::ReadLimit::firstLines(numkey::kSelectionFileFields)));
         }},
        {"scorekey_selection",
         [](const fs::path& p) {
             auto text = common::readTextFile(p, common::ReadLimit::firstLines(scorekey::kCells));
             scorekey::ScoreTable table;
             scorekey::restoreSelection(*text, table);
         }},
        {"betkey_details",
         [](const fs::path& p) { benchmark::DoNotOptimize(betkey::readLinesFile(p)); }},
        {"betkey_identifiers",
         [](const fs::path& p) { benchmark::DoNotOptimize(betkey::readIdentifierLines(p)); }},
        {"last_key_pointer",
         [](const fs::path& p) {
             // The program folder's pointer file is a link to the file read.
             auto dir = fs::temp_directory_path() / "kulcs-bench-pointer";
             fs::create_directories(dir);
             fs::remove(dir / common::kLastKeyFileName);
             fs::create_symlink(p, dir / common::kLastKeyFileName);
             benchmark::DoNotOptimize(common::readLastKeyPointer(dir));
         }},
    };
    return list;
}

void throughReader(benchmark::State& state, const fs::path& path) {
    const auto& reader = readers()[static_cast<size_t>(state.range(0))];
    state.SetLabel(reader.first);
    if (path.empty()) {
        state.SkipWithError("no sparse file");
        return;
    }
    std::size_t worstPeak = 0;
    for (auto _ : state) {
        auto before = alloc_counter::begin();
        reader.second(path);
        worstPeak = std::max(worstPeak, alloc_counter::peakSince(before));
    }
    state.counters["peak_MB"] = static_cast<double>(worstPeak) / (1 << 20);
}

void longLine(benchmark::State& state) { throughReader(state, longLineFile()); }
void sparse(benchmark::State& state) { throughReader(state, sparseFile()); }

void applyReaders(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < readers().size(); ++i) b->Arg(static_cast<std::int64_t>(i));
}

// numkey's random test of a key of range(1) rows with range(0) draws, stopped after
// range(2) draws (0: run to the end): the list keeps its first lines and counts the rest.
void randomTestDraws(benchmark::State& state) {
    numkey::Selection s;
    for (int n = 1; n <= 30; ++n) s.chosen[static_cast<size_t>(n)] = 1;
    s.chosenCount = 30;
    common::RowStore rows;
    common::RandomSource gen(3);
    while (static_cast<std::int64_t>(rows.size()) < state.range(1)) {
        std::vector<int> n;
        while (n.size() < 5) {
            int x = gen.draw(30);
            if (std::find(n.begin(), n.end(), x) == n.end()) n.push_back(x);
        }
        std::sort(n.begin(), n.end());
        rows.insertSorted(common::keyRowText(n));
    }
    numkey::ScoredKey key(rows, 5);
    std::size_t worstPeak = 0;
    std::int64_t unlisted = 0;
    for (auto _ : state) {
        auto before = alloc_counter::begin();
        numkey::TestDetail detail;
        numkey::RandomTest test(s, key, 5, 20, state.range(0), detail);
        common::RandomSource rng(9);
        const std::int64_t stopAt = state.range(2) > 0 ? state.range(2) : state.range(0);
        while (test.done() < stopAt &&
               test.run(std::min<std::int64_t>(1 << 16, stopAt - test.done()), rng)) {
        }
        unlisted = detail.unlisted;
        worstPeak = std::max(worstPeak, alloc_counter::peakSince(before));
    }
    state.counters["peak_MB"] = static_cast<double>(worstPeak) / (1 << 20);
    state.counters["unlisted"] = static_cast<double>(unlisted);
}

}  // namespace

BENCHMARK(longLine)->Apply(applyReaders)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sparse)->Apply(applyReaders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(randomTestDraws)
    ->Args({20000000, 100, 0})
    ->Args({2000000000, 32736, 20000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
