// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: the input as the bytes of a file, decoded as the programs
// decode what they read, the input written to a file for the readers that open one, and a
// check that aborts (so libFuzzer keeps the input) when a property that must hold does not.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/core/textfile.h"

namespace fuzzing {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The file's text as a reader of the suite sees it.
inline std::string fileText(const std::uint8_t* data, std::size_t size) {
    return common::fromCp1250(bytesOf(data, size));
}

// A file of this process's own in the temporary folder, named after `what`, that holds each
// input in turn and goes when the fuzzer ends.
class InputFile {
  public:
    explicit InputFile(const std::string& what)
        : path_(std::filesystem::temp_directory_path() /
                ("kulcs-fuzz-" + what + "-" + std::to_string(::getpid()) + ".txt")) {}
    ~InputFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The file, now holding `bytes` alone.
    const std::filesystem::path& holding(std::string_view bytes) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path_;
    }

  private:
    std::filesystem::path path_;
};

inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
