// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/fields.h"

#include <gtest/gtest.h>

#include "common/core/keyfile.h"

using namespace common;

namespace {
std::vector<std::string> allFields(const std::string& text) {
    FieldReader reader(text);
    std::vector<std::string> out;
    while (auto f = reader.next()) out.emplace_back(*f);
    return out;
}
}  // namespace

TEST(FieldReader, SplitsOnCommasAndLineEnds) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V fields;
    } cases[] = {
        {"1,0,1\r\n0,1,0\r\n", {"1", "0", "1", "0", "1", "0"}},
        {"1,0,1\n0,1,0", {"1", "0", "1", "0", "1", "0"}},
        {" 1.85 , 3.20,4.10  \r\n", {"1.85", "3.20", "4.10"}},
        {"a,,b\r\n", {"a", "", "b"}},
        {"\"Forduló\",12,\"Események\",30\r\n", {"Forduló", "12", "Események", "30"}},
        {"\"a, b\" , c", {"a, b", "c"}},
        {"\"  kept  \"", {"  kept  "}},
        {"x\r\n\r\ny", {"x", "", "y"}},
        {"1,2,\r\n", {"1", "2", ""}},
        {"x\r\n\r\n\r\n", {"x"}},
        {"\"a\",", {"a", ""}},
        {",", {"", ""}},
        // Found by fuzzing: a comma inside an unclosed quote separates nothing.
        {"\"-Fo ő,", {"-Fo ő,"}},
    };
    for (const auto& c : cases) EXPECT_EQ(allFields(c.text), c.fields) << '"' << c.text << '"';
}

TEST(FieldReader, ACommaAlwaysEndsAField) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V fields;
    } cases[] = {
        {"1,", {"1", ""}}, {"1, ", {"1", ""}}, {"1,\r\n", {"1", ""}},
        {"1", {"1"}},      {"", {}},           {"\r\n", {}},
        {"1\r\n", {"1"}},  {"  \n \r\n ", {}}, {"4,5,\r\n\r\n", {"4", "5", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(allFields(c.text), c.fields) << '"' << c.text << '"';
}

TEST(FieldReader, EmptyLinesCostTheirOwnLengthOnly) {
    // Each line end between fields ends an empty field; those after the last one end nothing.
    // (The reader's benchmark measures that this takes one pass over the text.)
    std::string text = "1," + std::string(100000, '\n') + "2" + std::string(100000, '\n');
    FieldReader reader(text);
    int fields = 0, empty = 0;
    while (auto f = reader.next()) {
        ++fields;
        empty += f->empty();
    }
    EXPECT_EQ(fields, 100002);
    EXPECT_EQ(empty, 100000);
}

TEST(FieldReader, NumbersFollowTheLeadingNumberRule) {
    FieldReader reader("1.5,0,2.25\r\n7x,");
    auto three = reader.nextNumbers(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(*three, (std::vector<double>{1.5, 0, 2.25}));
    EXPECT_EQ(reader.nextNumber(), 7.0);
    // Two fields asked for, one (empty) left: the read fails as a whole.
    EXPECT_FALSE(reader.nextNumbers(2));
    EXPECT_TRUE(reader.atEnd());
}

TEST(SplitLines, AcceptsCrLfAndBareLf) {
    EXPECT_EQ(splitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(splitLines("").empty());
}

TEST(SplitLines, AtLineEndsAlsoEndsALineAtALoneCr) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}}, {"a\rb\rc\r", {"a", "b", "c"}}, {"a\r\rb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},         {"\n\r\n\r", {"", "", ""}},     {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitAtLineEnds(c.text), c.lines) << testing::PrintToString(std::string(c.text));
}

TEST(LineWriter, JoinsFieldsWithCommas) {
    EXPECT_EQ(joinFields({"1", "0", "1"}), "1,0,1");
    EXPECT_EQ(trimBlanks("  a b \t"), "a b");
}

TEST(CharacterCuts, CountCharactersNotBytes) {
    const struct {
        const char* text;
        std::size_t n;
        const char* left;
        const char* right;
    } cases[] = {
        {"Győr 10234", 5, "Győr ", "10234"}, {"Paks - Győr", 5, "Paks ", " Győr"},
        {"őőőőőő", 5, "őőőőő", "őőőőő"},     {"ŰÉ", 5, "ŰÉ", "ŰÉ"},
        {"abcdé", 4, "abcd", "bcdé"},        {"", 3, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leftChars(c.text, c.n), c.left) << c.text;
        EXPECT_EQ(rightChars(c.text, c.n), c.right) << c.text;
    }
    EXPECT_EQ(midChars("őrültÉvé", 3, 3), "ült");
    EXPECT_EQ(midChars("őrültÉvé", 6, 5), "Évé");
    EXPECT_EQ(charCount("Győr"), 4u);
}

TEST(KeyRow, NumbersAreReadSlotBySlotInCharacters) {
    const struct {
        const char* row;
        std::size_t maxSlots;
        std::vector<int> numbers;
    } cases[] = {
        {"01 05 12 33 45 ", 10, {1, 5, 12, 33, 45}},
        {"01 05 12 33 45 ", 2, {1, 5}},
        {"01 05 12 33 45", 10, {1, 5, 12, 33, 45}},  // the last slot short of its blank
        {"01 05 1", 10, {1, 5, 1}},
        {"", 10, {}},
        {"é1 02 ", 10, {0, 2}},      // a letter takes one character of its slot
        {"őű5 07 ", 10, {0, 7, 0}},  // "őű5" has no leading digits; the last blank is a slot
        {"1 2 3 ", 10, {12, 3}},     // blanks inside a slot are dropped as the rule drops them
        {"-4 99 1000", 10, {-4, 99, 100, 0}},
    };
    std::vector<int> out{42};
    for (const auto& c : cases) {
        keyRowNumbers(c.row, c.maxSlots, out);
        EXPECT_EQ(out, c.numbers) << c.row;
    }
}
