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
        if (n < 0 || n > 90) w.outOfRange = true;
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

}  // namespace

namespace {
// Evaluates the rows handed to it one by one.
class Evaluator {
  public:
    Evaluator(const Winning& winning, const EvalSettings& settings)
        : winning_(winning), settings_(settings), ticketMarked_(kMaxTicket + 1, false) {}

    void row(std::string_view row) {
        auto& res = res_;
        ++res.rows;
        ++inPage_;
        const int n = common::keyRowCount(row);
        common::keyRowNumbers(row, static_cast<std::size_t>(n), numbers_);
        int h = 0;
        for (int v : numbers_) {
            if (v < 1 || v > 90) continue;
            res.keyNumber[static_cast<size_t>(v)] = true;
            h += winning_.flag[static_cast<size_t>(v)];
        }
        res.longestRow = std::max(res.longestRow, n);
        if (res.hitCount.size() <= static_cast<size_t>(h))
            res.hitCount.resize(static_cast<size_t>(h) + 1, 0);
        ++res.hitCount[static_cast<size_t>(h)];
        // A line without numbers wins nothing.
        const int errors = n - h;
        const char* mark = n == 0                           ? ""
                           : errors <= 1                    ? "   **"
                           : errors <= settings_.errorLimit ? "   *"
                                                            : "";
        const std::string& hits = hitText(h);
        if (*mark) {
            auto ticket = static_cast<std::int64_t>(std::floor(static_cast<double>(res.rows - 1) /
                                                               settings_.fieldsPerTicket)) +
                          1;
            if (res.winningRows.size() < kMaxWinningRows)
                res.winningRows.append(field5(ticket), std::string_view("  "), field5(res.rows),
                                       std::string_view("   "), row, std::string_view("  "), hits,
                                       std::string_view(mark));
            if (ticket >= 1 && ticket <= kMaxTicket &&
                !ticketMarked_[static_cast<size_t>(ticket)]) {
                ticketMarked_[static_cast<size_t>(ticket)] = true;
                ++res.ticketsWon;
            }
        }
        if (inPage_ < kPageRows + 1) {
            if (page_ < kPages)
                res.pages[static_cast<size_t>(page_)].append(row, std::string_view("   "), hits,
                                                             std::string_view(mark));
        } else {
            inPage_ = 1;
            ++page_;
            // The first row of every further page has one blank more, as the key lists
            // always showed it.
            if (page_ < kPages)
                res.pages[static_cast<size_t>(page_)].append(row, std::string_view("    "), hits,
                                                             std::string_view(mark));
        }
    }

    EvalResult finish() {
        res_.hitCount.resize(
            std::max<size_t>(res_.hitCount.size(), static_cast<size_t>(res_.longestRow) + 1), 0);
        return std::move(res_);
    }

  private:
    const Winning& winning_;
    const EvalSettings& settings_;
    EvalResult res_;
    std::vector<bool> ticketMarked_;
    std::vector<int> numbers_;
    int page_ = 0;
    std::size_t inPage_ = 0;
};
}  // namespace

EvalResult evaluate(std::string_view keyText, const Winning& winning,
                    const EvalSettings& settings) {
    Evaluator evaluator(winning, settings);
    forEachKeyRow(keyText, [&](std::string_view row) { evaluator.row(row); });
    return evaluator.finish();
}

std::optional<EvalResult> evaluateFile(const std::filesystem::path& keyFile, const Winning& winning,
                                       const EvalSettings& settings) {
    Evaluator evaluator(winning, settings);
    if (!common::forEachKeyFileRow(keyFile, [&](std::string_view row) {
            evaluator.row(row);
            return true;
        }))
        return std::nullopt;
    return evaluator.finish();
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

namespace {
void addKeyRow(KeyPages& key, std::string_view row) {
    auto page = static_cast<size_t>(key.rows / static_cast<std::int64_t>(kPageRows));
    if (page < kPages) key.pages[page].append(row);
    ++key.rows;
}
}  // namespace

KeyPages readKeyPages(std::string_view keyText) {
    KeyPages key;
    forEachKeyRow(keyText, [&](std::string_view row) { addKeyRow(key, row); });
    return key;
}

std::optional<KeyPages> readKeyPagesFile(const std::filesystem::path& keyFile) {
    KeyPages key;
    if (!common::forEachKeyFileRow(keyFile, [&](std::string_view row) {
            addKeyRow(key, row);
            return true;
        }))
        return std::nullopt;
    return key;
}

}  // namespace keyeval
