// SPDX-License-Identifier: GPL-3.0-or-later
// betkey's start-up read of the detail file into its list: a file of 16 MB of empty lines and a
// file of 64 MB of short detail lines, read and appended row by row as the detail list takes
// them. Report the time and "rows" kept: the list holds one page whatever the file's size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "betkey/core/files.h"
#include "common/core/rowstore.h"

namespace {

namespace fs = std::filesystem;

fs::path emptyLines() {
    auto path = fs::temp_directory_path() / "kulcs-bench-detail-empty.txt";
    if (!fs::exists(path)) std::ofstream(path, std::ios::binary) << std::string(16 << 20, '\n');
    return path;
}

fs::path shortLines() {
    auto path = fs::temp_directory_path() / "kulcs-bench-detail-short.txt";
    if (fs::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; (i + 1) * 32 <= (64 << 20); ++i) out << "41001 Paks - Gy\xF5r   1,85 3,20\r\n";
    return path;
}

void readDetails(benchmark::State& state, const fs::path& path) {
    std::size_t rows = 0;
    for (auto _ : state) {
        common::RowStore list;
        if (auto lines = betkey::readLinesFile(path))
            for (auto& line : *lines) list.append(std::move(line));
        rows = list.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK_CAPTURE(readDetails, empty_lines_16MB, emptyLines())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readDetails, short_lines_64MB, shortLines())->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
