// The flat index from keys to table positions: first positions are kept,
// absent keys are not found, and it grows past the room it was given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/flat_index.h"

TEST(FlatIndex, KeepsTheFirstPositionOfEachKey) {
    const std::vector<std::string> table = {"7", "12", "7", "", "12", "x", ""};
    const auto at = [&table](int k) { return std::string_view(table[k]); };
    kvq::flat_index<std::string_view, decltype(at)> index(table.size(), at);
    const int expected[] = {0, 1, 0, 3, 1, 5, 3};
    for (int k = 0; k < static_cast<int>(table.size()); ++k)
        EXPECT_EQ(index.insert(table[k], k), expected[k]) << k;
    EXPECT_EQ(index.find("12"), 1);
    EXPECT_EQ(index.find(""), 3);
    EXPECT_EQ(index.find("1"), -1);
    EXPECT_EQ(index.find("77"), -1);
}

TEST(FlatIndex, GrowsBeyondItsRoomAndCopesWithPoorHashes) {
    // Keys that differ only in their high bits (grid cells of one row), far
    // more of them than the room given.
    std::vector<std::uint64_t> table;
    for (std::uint64_t x = 0; x < 5000; ++x) table.push_back(x << 32 | 7);
    for (std::uint64_t x = 0; x < 5000; ++x) table.push_back(x << 32 | 7);  // repeats
    const auto at = [&table](int k) { return table[k]; };
    kvq::flat_index<std::uint64_t, decltype(at)> index(1, at);
    for (int k = 0; k < static_cast<int>(table.size()); ++k)
        ASSERT_EQ(index.insert(table[k], k), k % 5000) << k;
    for (int k = 0; k < 5000; ++k) ASSERT_EQ(index.find(table[k]), k);
    EXPECT_EQ(index.find(std::uint64_t{5000} << 32 | 7), -1);
    EXPECT_EQ(index.find(8), -1);
}
