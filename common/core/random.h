// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random source of every generator: u uniform in [0, 1) in single precision.

#include <cstdint>
#include <random>

namespace common {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // Seed from the time of day, given in milliseconds since midnight.
    void seedFromTimeOfDay(std::uint32_t msecsSinceMidnight) { seed(msecsSinceMidnight); }

    // The top 24 bits of the engine's output scaled by 2^-24: every value is exact in single
    // precision and the largest is 1 - 2^-24, so u never reaches 1.
    float next() {
        ++drawn_;
        return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
    }

    // A whole number 1..n drawn as Int(u * n + 1).
    int draw(int n) {
        double v = static_cast<double>(next()) * n + 1.0;
        int k = static_cast<int>(v);
        return k > n ? n : k;
    }

    // How many numbers the source has given since it was made: tests read what a run cost.
    std::uint64_t drawn() const { return drawn_; }

  private:
    std::mt19937 engine_;
    std::uint64_t drawn_ = 0;
};

}  // namespace common
