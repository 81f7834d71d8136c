// The imported-function table: byte-wise order (shorter name first on a common prefix, bytes
// above 0x7F after ASCII), finding every entry after a sort whatever the input order, 0 for
// absent names, and the empty entry it starts with.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "ext/num_table.h"

namespace tandel {
namespace {

TEST(NumTable, StartsWithOneEmptyEntry) {
    TNumTable table;
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table[0].name, "");
    EXPECT_EQ(table.Find("A"), 0u);
    EXPECT_EQ(table.Find(""), 0u);
}

TEST(NumTable, SortsBytewiseAndFindsEveryName) {
    TNumTable table;
    const char* names[] = {"LSTRLENA", "\xC4RGER", "AB", "A", "ABC", "Z", "ABD", "B"};
    uint32_t value = 100;
    for (const char* name : names) table.Append(name, value++);
    table.Sort();
    const char* expectedOrder[] = {"", "A", "AB", "ABC", "ABD", "B", "LSTRLENA", "Z", "\xC4RGER"};
    ASSERT_EQ(table.Count(), std::size(expectedOrder));
    for (size_t i = 0; i < table.Count(); ++i) EXPECT_EQ(table[i].name, expectedOrder[i]) << i;
    value = 100;
    for (const char* name : names) EXPECT_EQ(table.Find(name), value++) << name;
    for (const char* absent : {"AA", "ABCD", "a", "ZZ", "\xC4"}) EXPECT_EQ(table.Find(absent), 0u) << absent;
}

// Ascending, descending and all-equal inputs are the quicksort's worst cases for a badly
// chosen pivot; with the middle one each sorts and stays searchable.
TEST(NumTable, SortsOrderedAndEqualInputs) {
    for (int shape = 0; shape < 3; ++shape) {
        TNumTable table;
        constexpr uint32_t kCount = 20000;
        for (uint32_t i = 0; i < kCount; ++i) {
            const uint32_t key = shape == 0 ? i : shape == 1 ? kCount - i : 7;
            char name[16];
            std::snprintf(name, sizeof name, "F%08u", key);
            table.Append(name, key + 1);
        }
        table.Sort();
        for (size_t i = 1; i < table.Count(); ++i) ASSERT_LE(table[i - 1].name, table[i].name) << shape;
        EXPECT_EQ(table.Find(shape == 2 ? "F00000007" : "F00001234"), shape == 2 ? 8u : 1235u);
    }
}

TEST(NumTable, KeepsBothEntriesOfANameImportedTwice) {
    TNumTable table;
    table.Append("ECHO", 1);
    table.Append("ECHO", 2);
    table.Sort();
    EXPECT_EQ(table.Count(), 3u);
    const uint32_t found = table.Find("ECHO");
    EXPECT_TRUE(found == 1 || found == 2);
}

}  // namespace
}  // namespace tandel
