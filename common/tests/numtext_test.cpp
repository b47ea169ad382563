// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace common;

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"  12abc", 12}, {"3.5.1", 3.5}, {"-1", -1},  {"", 0},        {"abc", 0},  {"+7", 7},
        {"007", 7},      {"  7xx", 7},   {".5", 0.5}, {"1.85", 1.85}, {"1 2", 12}, {"-", 0},
        {".", 0},        {"12,5", 12},   {"- 3", -3}, {"\t4", 4},     {"50%", 50}, {"1e3", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingNumber, TinyHugeAndLongNumbers) {
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string manyDigits = std::string(400, '9');
    const double max = std::numeric_limits<double>::max();
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {tiny, 0},
        {"-" + tiny, 0},
        {"0." + std::string(300, '0') + "1", 1e-301},
        {"1e308", 1},
        {"-1e308", -1},
        {"nan", 0},
        {"inf", 0},
        {"99999999999999999999", 1e20},
        {manyDigits, max},
        {"-" + manyDigits, -max},
        {"1" + std::string(308, '0'), 1e308},
        {"0.1" + std::string(100, '0') + "5", 0.1},
        {"123456789012345678901234567890123456789012345678901234567890", 1.2345678901234568e59},
        {"000000000000000000000000000000000000000000000012.50", 12.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
    EXPECT_FALSE(std::signbit(leadingNumber("-" + tiny)));
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        std::int64_t whole;
    } cases[] = {{0.5, 0}, {1.5, 2},    {2.5, 2},   {-2.5, -2},
                 {3.5, 4}, {2.4999, 2}, {-0.6, -1}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.whole) << c.value;
}

TEST(RoundHalfEven, HugeValuesAreClampedInsteadOfOverflowing) {
    EXPECT_EQ(roundHalfEven(1e300), INT64_MAX);
    EXPECT_EQ(roundHalfEven(-1e300), INT64_MIN);
    EXPECT_EQ(roundHalfEven(NAN), 0);
    EXPECT_EQ(roundClamped(40000, -32768, 32767), 32767);
    EXPECT_EQ(roundClamped(-40000.2, -32768, 32767), -32768);
    EXPECT_EQ(wholeNumber(" 2.5 "), 2);
}

TEST(NumberTexts, SignBlankAndPlainForms) {
    EXPECT_EQ(signBlankNumber(12), " 12");
    EXPECT_EQ(signBlankNumber(0), " 0");
    EXPECT_EQ(signBlankNumber(-3), "-3");
    EXPECT_EQ(plainNumber(12), "12");
    EXPECT_EQ(plainNumber(-3), "-3");
    EXPECT_EQ(plainNumber(1.5), "1.5");
    EXPECT_EQ(plainNumber(0), "0");
}

TEST(NumberTexts, FormatPatterns) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {7, "00", "07"},          {123, "00", "123"},        {3, "000", "003"},
        {17, "000", "017"},       {1, "##0", "1"},           {10, "##0", "10"},
        {100, "##0", "100"},      {0, "##0", "0"},           {12.34, "###0.0", "12.3"},
        {3, "###0.0", "3.0"},     {0.25, "###0.0", "0.3"},   {12345.67, "###0.0", "12345.7"},
        {1.5, "0.00", "1.50"},    {0, "0.00", "0.00"},       {2.675, "0.00", "2.68"},
        {9.995, "0.00", "10.00"}, {-1.234, "0.00", "-1.23"}, {-0.001, "0.00", "0.00"},
        {12, "####", "12"},       {0, "####", ""},           {2.5, "####", "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(NumberTexts, SinglePrecisionValuesFormatAsTyped) {
    // 1.15f is 1.14999997...; the shortest form "1.15" decides the rounding.
    EXPECT_EQ(formatNumber(1.15f, "###0.0"), "1.2");
    EXPECT_EQ(formatNumber(1.85f, "0.00"), "1.85");
    EXPECT_EQ(formatNumber(1.5f * 2.0f, "###0.0"), "3.0");
}
