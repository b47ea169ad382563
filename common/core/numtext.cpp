// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace common {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Rounds the decimal digits in `digits` (no sign, one optional '.') to `decimals` places,
// half away from zero, and pads with zeros. Returns integer and fraction parts.
void roundDecimalText(std::string_view digits, int decimals, std::string& intPart,
                      std::string& fracPart) {
    auto dot = digits.find('.');
    intPart = std::string(digits.substr(0, dot));
    fracPart = dot == std::string_view::npos ? std::string() : std::string(digits.substr(dot + 1));
    if (intPart.empty()) intPart.assign(1, '0');
    if (static_cast<int>(fracPart.size()) > decimals) {
        bool up = fracPart[static_cast<size_t>(decimals)] >= '5';
        fracPart.resize(static_cast<size_t>(decimals));
        if (up) {
            std::string all = intPart + fracPart;
            int i = static_cast<int>(all.size()) - 1;
            for (; i >= 0; --i) {
                if (all[static_cast<size_t>(i)] == '9') {
                    all[static_cast<size_t>(i)] = '0';
                } else {
                    ++all[static_cast<size_t>(i)];
                    break;
                }
            }
            if (i < 0) all.insert(all.begin(), '1');
            intPart = all.substr(0, all.size() - static_cast<size_t>(decimals));
            fracPart = all.substr(all.size() - static_cast<size_t>(decimals));
        }
    }
    while (static_cast<int>(fracPart.size()) < decimals) fracPart += '0';
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

// Shortest text that reads back as the value, in fixed notation.
template <typename T>
std::string shortestFixed(T value) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

template <typename T>
std::string formatImpl(T value, std::string_view pattern) {
    if (!std::isfinite(value)) return value < 0 ? "-inf" : (value > 0 ? "inf" : "nan");
    auto dot = pattern.find('.');
    std::string_view intPattern = pattern.substr(0, dot);
    int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
    auto firstZero = intPattern.find('0');
    int minInt =
        firstZero == std::string_view::npos ? 0 : static_cast<int>(intPattern.size() - firstZero);

    bool negative = std::signbit(value);
    std::string text = shortestFixed(negative ? -value : value);
    std::string intPart, fracPart;
    roundDecimalText(text, decimals, intPart, fracPart);
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    std::string out = intPart;
    if (decimals > 0) out += "." + fracPart;
    bool allZero = out.find_first_of("123456789") == std::string::npos;
    if (negative && !allZero) out.insert(out.begin(), '-');
    return out;
}

}  // namespace

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The digits are read as 0.<significant digits> x 10^exponent. Only the first few dozen
    // significant digits can change a double; the rest only tell whether the tail is zero, so
    // a number of any length costs no more memory than a short one.
    constexpr size_t kKept = 40;
    char significant[kKept + 2];
    size_t kept = 0;
    bool anyDigit = false, seenDot = false, tailNonZero = false;
    long long exponent = 0;  // digits before the point, leading zeros not counted
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isBlank(c)) continue;
        if (c == '.' && !seenDot) {
            seenDot = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (kept == 0 && c == '0') {
            // A leading zero: before the point it counts for nothing, after it it moves the
            // first significant digit one place further down.
            if (seenDot) --exponent;
            continue;
        }
        if (!seenDot) ++exponent;
        if (kept < kKept)
            significant[kept++] = c;
        else if (c != '0')
            tailNonZero = true;
    }
    if (!anyDigit || kept == 0) return 0.0;
    // A whole number of a few digits, the usual case, needs no decimal conversion.
    if (!tailNonZero && exponent == static_cast<long long>(kept) && kept <= 15) {
        double whole = 0;
        for (size_t d = 0; d < kept; ++d) whole = whole * 10 + (significant[d] - '0');
        return negative ? -whole : whole;
    }
    // A non-zero tail rounds as a digit 1 beyond the kept ones would.
    if (tailNonZero) significant[kept++] = '1';
    if (exponent > 400) {
        double max = std::numeric_limits<double>::max();
        return negative ? -max : max;
    }
    // Far below the smallest double: the number reads as 0.
    if (exponent < -400) return 0.0;
    std::string buf = "0.";
    buf.append(significant, kept);
    buf += 'e';
    buf += std::to_string(exponent);
    double value = 0.0;
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
    if (value == 0.0) return 0.0;
    return negative ? -value : value;
}

bool isNumericText(std::string_view text) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    bool digit = false, dot = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    return digit;
}

float toSingle(double value) {
    constexpr double max = std::numeric_limits<float>::max();
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -max, max));
}

std::int64_t roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9.2e18;
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit) return std::numeric_limits<std::int64_t>::min();
    double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
    return static_cast<std::int64_t>(r);
}

int roundClamped(double value, int lo, int hi) {
    std::int64_t v = roundHalfEven(value);
    if (v < lo) return lo;
    if (v > hi) return hi;
    return static_cast<int>(v);
}

std::string plainNumber(double value) {
    if (value == 0) return "0";
    std::string text = shortestFixed(value);
    return text;
}

std::string signBlankNumber(double value) {
    std::string text = plainNumber(value);
    return value >= 0 ? " " + text : text;
}

std::string formatNumber(double value, std::string_view pattern) {
    return formatImpl(value, pattern);
}

std::string formatNumber(float value, std::string_view pattern) {
    return formatImpl(value, pattern);
}

}  // namespace common
