// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a start-up file through the field reader: cost and peak memory per megabyte, for
// files of ordinary odds rows, of empty lines only, and of one long line of digits.
//
// Report: "per_MB" (time per megabyte of file) and "peak_per_file_size" (peak allocation over
// the file's size). The cost per megabyte at 40 MB should stay within 1.5x of the one at 4 MB,
// and a file of empty lines within 3x of ordinary odds rows of the same size.
//
// Peak memory is what the reading allocates on top of what was live before it: every
// allocation of the process goes through the counting operator new below.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "alloc_counter.h"
#include "common/core/fields.h"
#include "common/core/textfile.h"

namespace {

enum Kind { OddsRows, EmptyLines, LongDigits };

std::filesystem::path sampleFile(Kind kind, std::size_t megabytes) {
    static const char* names[] = {"odds", "empty", "digits"};
    auto path = std::filesystem::temp_directory_path() /
                ("kulcs-bench-" + std::string(names[kind]) + "-" + std::to_string(megabytes));
    const std::size_t size = megabytes << 20;
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) == size) return path;
    std::string bytes;
    bytes.reserve(size);
    const std::string row = "1.85,3.20,4.10\r\n";
    while (bytes.size() < size) {
        switch (kind) {
            case OddsRows:
                bytes += row;
                break;
            case EmptyLines:
                bytes += "\r\n";  // an empty field each, up to the odds row at the end
                break;
            case LongDigits:
                bytes += "1234567890";
                break;
        }
    }
    bytes.resize(size);
    if (kind == EmptyLines) bytes.replace(size - row.size(), row.size(), row);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void BM_ReadFields(benchmark::State& state) {
    // A program reads its start-up files once, into memory it never had: every text of a
    // megabyte or more gets fresh pages, for the small files as for the large, instead of
    // the small ones reusing the heap of the iteration before.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const auto kind = static_cast<Kind>(state.range(0));
    const auto megabytes = static_cast<std::size_t>(state.range(1));
    const auto path = sampleFile(kind, megabytes);
    std::size_t worstPeak = 0;
    for (auto _ : state) {
        std::size_t before = alloc_counter::begin();
        auto text = common::readTextFile(path);
        common::FieldReader reader(*text);
        double sum = 0;
        std::size_t fields = 0;
        while (auto v = reader.nextNumber()) {
            sum += *v;
            ++fields;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(fields);
        worstPeak = std::max(worstPeak, alloc_counter::peakSince(before));
    }
    const double fileBytes = static_cast<double>(megabytes << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(megabytes << 20));
    state.counters["per_MB"] = benchmark::Counter(
        static_cast<double>(megabytes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_per_file_size"] = static_cast<double>(worstPeak) / fileBytes;
}

}  // namespace

BENCHMARK(BM_ReadFields)
    ->ArgNames({"kind", "MB"})
    ->ArgsProduct({{OddsRows, EmptyLines, LongDigits}, {4, 40}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
