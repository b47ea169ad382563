// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers from text and numbers as text, the same way in every program of the suite:
// "." is always the decimal point, whatever the user's locale says.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The leading-number rule: blanks are skipped, an optional sign is taken, then digits with at
// most one "." up to the first other character. A text without a leading number gives 0.
double leadingNumber(std::string_view text);

// A number in single precision, clamped into its range: odds and other single-precision values
// read from a file or typed are finite however large the text.
float toSingle(double value);

// A whole text that reads as a number: an optional sign, digits and at most one point (blanks
// around it trimmed by the caller).
bool isNumericText(std::string_view text);

// Nearest whole number, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
// Values beyond the 64-bit range are clamped instead of overflowing.
std::int64_t roundHalfEven(double value);

// roundHalfEven clamped into [lo, hi], for fixed-width counters and fields.
int roundClamped(double value, int lo, int hi);

// Whole number of a text by the leading-number rule.
inline std::int64_t wholeNumber(std::string_view text) {
    return roundHalfEven(leadingNumber(text));
}

// The plain form: "12", "-3", "2.5"; no leading blank.
std::string plainNumber(double value);

// The sign-blank form: a blank in front of non-negative numbers (" 12"), "-" otherwise.
std::string signBlankNumber(double value);

// Format patterns: "0" is a digit that is always written, "#" a digit written only when
// significant, "." the decimal point. The pattern gives the minimum count of integer digits
// and the exact count of decimals ("00", "000", "##0", "###0.0", "0.00", "####").
// Rounding is half away from zero on the shortest decimal form of the value, so 2.675 stored
// in single precision formats as typed.
std::string formatNumber(double value, std::string_view pattern);
std::string formatNumber(float value, std::string_view pattern);

}  // namespace common
