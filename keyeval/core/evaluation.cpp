#include "keyeval/core/evaluation.h"

#include <algorithm>
#include <cmath>

#include "common/core/keyfile.h"
#include "common/core/numtext.h"

namespace keyeval {

EvalSettings readSettings(std::string_view text3, std::string_view text4) {
    EvalSettings s;
    s.errorLimit = common::leadingNumber(text3);
    if (s.errorLimit > 5 || s.errorLimit == 0) {
        s.errorLimit = 1;
        s.text3 = "1";
    }
    s.fieldsPerTicket = common::leadingNumber(text4);
    if (s.fieldsPerTicket < 1) {
        s.fieldsPerTicket = 4;
        s.text4 = "4";
    }
    return s;
}

Winning readWinning(const std::array<std::string, kWinningBoxes>& boxes) {
    Winning w;
    for (const auto& box : boxes) {
        auto n = common::roundHalfEven(common::leadingNumber(box));
        if (n >= 1 && n <= 90) w.flag[static_cast<size_t>(n)] = true;
    }
    size_t i = 0;
    for (int n = 1; n <= 90; ++n)
        if (w.flag[static_cast<size_t>(n)]) w.boxes[i++] = std::to_string(n);
    w.count = static_cast<int>(i);
    return w;
}

namespace {
// Right-aligned in five characters; a longer number is not cut.
std::string field5(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 5 ? std::string(5 - s.size(), ' ') + s : s;
}

// " 3": the hit count with its sign blank, made once per count.
const std::string& hitText(int h) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i <= 100; ++i) t.push_back(common::signBlankNumber(i));
        return t;
    }();
    thread_local std::string other;
    if (h >= 0 && h <= 100) return texts[static_cast<size_t>(h)];
    other = common::signBlankNumber(h);
    return other;
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Slot k of a row: three characters from character 3(k-1)+1, by the leading-number rule.
int slotNumber(std::string_view row, bool ascii, int k) {
    if (!ascii) return common::keyRowNumber(row, k);
    auto from = static_cast<size_t>(3 * (k - 1));
    if (from >= row.size()) return 0;
    return common::roundClamped(common::leadingNumber(row.substr(from, 3)), -32768, 32767);
}
}  // namespace

EvalResult evaluate(std::string_view keyText, const Winning& winning,
                    const EvalSettings& settings) {
    EvalResult res;
    std::vector<bool> ticketMarked(kMaxTicket + 1, false);
    int page = 0;
    std::size_t inPage = 0;
    forEachKeyRow(keyText, [&](std::string_view row) {
        ++res.rows;
        ++inPage;
        const bool ascii = isAscii(row);
        const int n = ascii ? static_cast<int>((row.size() + 1) / 3) : common::keyRowCount(row);
        int h = 0;
        for (int k = 1; k <= n; ++k) {
            int v = slotNumber(row, ascii, k);
            if (v < 1 || v > 90) continue;
            res.keyNumber[static_cast<size_t>(v)] = true;
            h += winning.flag[static_cast<size_t>(v)];
        }
        res.longestRow = std::max(res.longestRow, n);
        if (res.hitCount.size() <= static_cast<size_t>(h))
            res.hitCount.resize(static_cast<size_t>(h) + 1, 0);
        ++res.hitCount[static_cast<size_t>(h)];
        // A line without numbers wins nothing.
        const int errors = n - h;
        const char* mark = n == 0                          ? ""
                           : errors <= 1                   ? "   **"
                           : errors <= settings.errorLimit ? "   *"
                                                           : "";
        const std::string& hits = hitText(h);
        if (*mark) {
            auto ticket = static_cast<std::int64_t>(std::floor(static_cast<double>(res.rows - 1) /
                                                               settings.fieldsPerTicket)) +
                          1;
            res.winningRows.append(field5(ticket), std::string_view("  "), field5(res.rows),
                                   std::string_view("   "), row, std::string_view("  "), hits,
                                   std::string_view(mark));
            if (ticket >= 1 && ticket <= kMaxTicket && !ticketMarked[static_cast<size_t>(ticket)]) {
                ticketMarked[static_cast<size_t>(ticket)] = true;
                ++res.ticketsWon;
            }
        }
        if (inPage < kPageRows + 1) {
            if (page < kPages)
                res.pages[static_cast<size_t>(page)].append(row, std::string_view("   "), hits,
                                                            std::string_view(mark));
        } else {
            inPage = 1;
            ++page;
            // The first row of every further page has one blank more, as the key lists
            // always showed it.
            if (page < kPages)
                res.pages[static_cast<size_t>(page)].append(row, std::string_view("    "), hits,
                                                            std::string_view(mark));
        }
    });
    res.hitCount.resize(
        std::max<size_t>(res.hitCount.size(), static_cast<size_t>(res.longestRow) + 1), 0);
    return res;
}

std::vector<std::string> EvalResult::summary() const {
    std::vector<std::string> lines;
    for (int k = 0; k <= longestRow; ++k)
        lines.push_back(std::to_string(k) + "  " +
                        std::to_string(hitCount[static_cast<size_t>(k)]));
    return lines;
}

int EvalResult::keyNumberCount() const {
    return static_cast<int>(std::count(keyNumber.begin() + 1, keyNumber.end(), true));
}

int EvalResult::sharedCount(const Winning& winning) const {
    int count = 0;
    for (int x = 1; x <= 90; ++x)
        count += keyNumber[static_cast<size_t>(x)] && winning.flag[static_cast<size_t>(x)];
    return count;
}

std::string EvalResult::sharedText(const Winning& winning) const {
    std::string text;
    for (int x = 1; x <= 90; ++x)
        if (keyNumber[static_cast<size_t>(x)] && winning.flag[static_cast<size_t>(x)])
            text += " " + common::formatNumber(static_cast<double>(x), "00");
    return text;
}

KeyPages readKeyPages(std::string_view keyText) {
    KeyPages key;
    forEachKeyRow(keyText, [&](std::string_view row) {
        auto page = static_cast<size_t>(key.rows / static_cast<std::int64_t>(kPageRows));
        if (page < kPages) key.pages[page].append(row);
        ++key.rows;
    });
    return key;
}

}  // namespace keyeval
