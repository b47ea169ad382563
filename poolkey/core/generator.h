// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pools key generation: checking the settings, the random rows under the sign limits, the
// non-leading limit and the max identity, and the full expansion of the tips.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/core/rowstore.h"
#include "poolkey/core/pooltable.h"

namespace poolkey {

// A key list holds at most this many rows.
inline constexpr std::int64_t kMaxRows = 32736;

struct Settings {
    std::array<std::string, 3> signMin, signMax, signTipCount;  // Text13, Text12, Text11
    std::string plusOne;                                        // Text1
    std::string maxIdentity;                                    // Text2
    std::string tickets;                                        // Text3
    std::string maxNonLead;                                     // Text4
};

struct GenError {
    std::string title, text;
};

// What the checks decided, in the order the window acts on it: an error before the key list
// is emptied, the list emptied with the full variation count shown, an error after that, the
// max identity box rewritten.
struct Validation {
    std::optional<GenError> error;
    bool clearList = false;  // the list was emptied before the error (or for the run)
    std::optional<std::string> label17;
    std::optional<std::string> text2;
    std::array<double, 3> signMin{}, signMax{};
    double maxNonLead = 0;
    std::int64_t ticketCount = 0;
    int maxIdentity = 12;
    std::int64_t fullVariationCount = 0;
};
Validation validate(const PoolTable& table, const Settings& settings);

// The product over the events of their marked cells.
std::int64_t fullVariationCount(const PoolTable& table);

// The text of a row: each event's sign and a blank, in event order ("1 x 2 ...").
std::string rowText(const std::array<int, kEvents + 1>& colOfEvent);

enum class RunEnd { TicketCount, AllRows, AttemptsUsed, NoRowAdmitted };
// Draws rows into the empty `key`; `onRow` is told the key's size after every attempt. Limits
// that admit no row at all end the run at once, an attempt ends as soon as its row can no
// longer meet the limits, and the run ends when the key holds every row the limits admit.
RunEnd generate(const PoolTable& table, const Validation& v, common::RandomSource& rng,
                common::RowSink& key, const std::function<void(std::size_t)>& onRow = {});

// Every row of the marked tips, in production order (event 13 changing fastest), or nothing
// when there are more than a key list takes. `onRow` is told the count every 100 rows.
std::optional<std::vector<std::string>> fullExpansion(
    const PoolTable& table, const std::function<void(std::int64_t)>& onHundred = {});

}  // namespace poolkey
