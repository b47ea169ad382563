#pragma once
// A key against every past draw ("Múltbeli húzások"): the draws of a history file, one per
// line, and for each the best row's hits and the rows that win, scored as the evaluation scores
// them against winning numbers.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/linebuffer.h"
#include "keyeval/core/evaluation.h"

namespace keyeval {

inline constexpr int kMaxDrawNumbers = 20;
// Draws kept of one file; a longer file is read up to here.
inline constexpr std::size_t kMaxDraws = 1'000'000;
// Key rows scored against the draws (four times what the pages show, about 58 MB); a longer
// key is read up to here.
inline constexpr std::size_t kMaxHistoryRows = 4 * kPages * kPageRows;

// N from "Szám / húzás": nothing when it is outside 1..20.
std::optional<int> drawSize(std::string_view text5);

struct Draw {
    std::int64_t line = 0;                                // 1-based line of the file
    std::array<std::uint8_t, kMaxDrawNumbers> numbers{};  // ascending
    int count = 0;
    std::array<std::uint64_t, 2> mask{};  // bit n for number n
};

struct DrawFile {
    std::vector<Draw> draws;
    std::int64_t skipped = 0;  // lines that hold no draw
};

// The draw of one line: its last `n` fields (separated by ";", ",", tabs or blanks) when each
// is written with digits alone and they are n distinct numbers in 1..90.
std::optional<Draw> parseDrawLine(std::string_view line, int n);
DrawFile parseDraws(std::string_view text, int n);
// The draws of a file; nothing when it cannot be opened or read.
std::optional<DrawFile> readDrawFile(const std::filesystem::path& path, int n);

// The key as the history scores it: every row's numbers as a bit set with the hits it needs to
// win (a row with a repeated number is kept apart and scored number by number).
class HistoryKey {
  public:
    HistoryKey(const EvalSettings& settings);
    // False once the key holds as many rows as it takes.
    bool add(std::string_view row);
    std::size_t rows() const { return count_; }
    int longestRow() const { return longest_; }

    // Scores the rows [from, to) of the plain ones against every draw.
    void score(std::size_t from, std::size_t to, const std::vector<Draw>& draws,
               std::vector<std::uint8_t>& best, std::vector<std::int64_t>& marked) const;
    void scoreRepeated(const std::vector<Draw>& draws, std::vector<std::uint8_t>& best,
                       std::vector<std::int64_t>& marked) const;
    std::size_t plainRows() const { return need_.size(); }

  private:
    int allowedErrors_;
    std::vector<std::uint64_t> low_, high_;
    std::vector<std::int32_t> need_;  // hits a row needs to win
    struct Repeated {
        std::vector<int> numbers;
        std::int32_t need;
    };
    std::vector<Repeated> repeated_;
    std::size_t count_ = 0;
    int longest_ = 0;
    std::vector<int> numbers_;
};

// Reads the key file as "Kiértékelés" reads it; nothing when it cannot be read.
std::optional<HistoryKey> readHistoryKey(const std::filesystem::path& keyFile,
                                         const EvalSettings& settings);

struct HistoryResult {
    std::vector<std::uint8_t> best;           // per draw: the best row's hits
    std::vector<std::int64_t> marked;         // per draw: the winning rows
    std::vector<std::int64_t> drawsWithBest;  // by hits, 0..longest row
    std::int64_t winningRows = 0;
    std::int64_t skipped = 0;
    // "00012  03 15 27 44 81   3  2" per draw.
    common::LineBuffer drawLines(const std::vector<Draw>& draws) const;
    // "h találat : " for h = longest..0, "Nyerő sorok : ", "Húzások : ", "Kihagyott sorok : ".
    std::vector<std::string> summary() const;
};

// Every row against every draw, on `threads` threads. `done` counts the rows scored so far
// (for a progress display); a set `stop` ends the run with nothing.
std::optional<HistoryResult> evaluateHistory(const HistoryKey& key, const DrawFile& draws,
                                             int threads = 2,
                                             std::atomic<std::size_t>* done = nullptr,
                                             const std::atomic<bool>* stop = nullptr);

}  // namespace keyeval
