// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/rowstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using common::RowStore;

TEST(RowStore, KeepsRowsInByteOrderAcrossChunks) {
    RowStore store;
    std::vector<std::string> expected;
    std::mt19937 rng(3);
    for (int i = 0; i < 5000; ++i) {
        std::string row = std::to_string(rng() % 3000) + ":H ";
        size_t pos = store.insertSorted(row);
        auto it = std::upper_bound(expected.begin(), expected.end(), row);
        EXPECT_EQ(pos, static_cast<size_t>(it - expected.begin()));
        expected.insert(it, row);
    }
    EXPECT_EQ(store.toVector(), expected);
    EXPECT_EQ(store.at(0), expected.front());
    EXPECT_EQ(store.at(4999), expected.back());
    // Byte order: upper case before lower case, digits before letters.
    RowStore plain;
    for (const char* s : {"b", "B", "a", "1"}) plain.insertSorted(s);
    EXPECT_EQ(plain.toVector(), (std::vector<std::string>{"1", "B", "a", "b"}));
}

TEST(RowStore, RemovesAndAppendsByPosition) {
    RowStore store;
    for (int i = 0; i < 1500; ++i) store.append(std::to_string(i));
    store.removeAt(0);
    store.removeAt(1000);
    store.insertAt(5, "x");
    EXPECT_EQ(store.size(), 1499u);
    EXPECT_EQ(store.at(0), "1");
    EXPECT_EQ(store.at(5), "x");
    EXPECT_EQ(store.at(1000), "1000");
    EXPECT_EQ(store.at(1001), "1002");
    EXPECT_THROW(store.at(1499), std::out_of_range);
    size_t n = 0;
    store.forEach([&](const std::string&) { ++n; });
    EXPECT_EQ(n, 1499u);
    store.clear();
    EXPECT_TRUE(store.empty());
}

TEST(RowStore, PositionsStayRightThroughInsertsAndRemovalsAcrossManyChunks) {
    RowStore store;
    std::vector<std::string> expected;
    std::mt19937 rng(5);
    for (int i = 0; i < 20000; ++i) {
        if (!expected.empty() && rng() % 3 == 0) {
            size_t at = rng() % expected.size();
            store.removeAt(at);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        char row[32];
        std::snprintf(row, sizeof row, " %02u %02u ", static_cast<unsigned>(rng() % 90 + 1),
                      static_cast<unsigned>(rng() % 90 + 1));
        auto it = std::upper_bound(expected.begin(), expected.end(), std::string(row));
        ASSERT_EQ(store.insertSorted(row), static_cast<size_t>(it - expected.begin()));
        expected.insert(it, row);
    }
    ASSERT_EQ(store.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i += 97) ASSERT_EQ(store.at(i), expected[i]) << i;
    EXPECT_EQ(store.toVector(), expected);
}

TEST(RowStore, AppendsMixedWithInsertsAndRemovalsKeepEveryPosition) {
    // Runs of appends (which grow the index node by node) between inserts and removals in the
    // middle (which lay it out anew); every position is checked against a plain vector.
    const struct {
        int appends;
        int middleOps;
    } cases[] = {{1, 0}, {127, 1}, {128, 3}, {4097, 50}, {20000, 200}};
    for (const auto& c : cases) {
        RowStore store;
        std::vector<std::string> expected;
        std::mt19937 rng(static_cast<unsigned>(c.appends));
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < c.appends; ++i) {
                std::string row = std::to_string(round) + "/" + std::to_string(i);
                store.append(row);
                expected.push_back(row);
            }
            for (int k = 0; k < c.middleOps && !expected.empty(); ++k) {
                size_t at = rng() % expected.size();
                if (k % 2) {
                    store.removeAt(at);
                    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
                } else {
                    store.insertAt(at, "x" + std::to_string(k));
                    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at),
                                    "x" + std::to_string(k));
                }
            }
            ASSERT_EQ(store.size(), expected.size()) << c.appends;
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(store.at(i), expected[i]) << c.appends << " at " << i;
        }
        store.clear();
        store.append("a");
        EXPECT_EQ(store.at(0), "a");
    }
}
