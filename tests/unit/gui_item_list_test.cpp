// The item list's bounds: a full list refuses appends, indexes outside 0..last are refused.
#include <gtest/gtest.h>

#include "gui/item_list.h"

namespace tandel {
namespace {

// Checks the item list's bounds: At, Replace and Delete refuse any index outside 0..LastIndex, and
// deleting entry 0 moves the next entry down to index 0. A list holding kCapacity entries refuses
// appends until Clear empties it, and LastIndex is -1 on an empty list.
TEST(ItemList, RefusesIndexesOutsideTheEntries) {
    ItemList list;
    EXPECT_EQ(list.LastIndex(), -1);
    ASSERT_TRUE(list.Append("a"));
    ASSERT_TRUE(list.Append("b"));
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_FALSE(list.Replace(2, "x"));
    EXPECT_FALSE(list.Replace(-1, "x"));
    EXPECT_FALSE(list.Delete(2));
    ASSERT_TRUE(list.Replace(1, "c"));
    ASSERT_TRUE(list.Delete(0));
    ASSERT_NE(list.At(0), nullptr);
    EXPECT_EQ(*list.At(0), "c");
    EXPECT_EQ(list.LastIndex(), 0);
}

TEST(ItemList, HoldsExactlyItsCapacity) {
    ItemList list;
    for (size_t i = 0; i < ItemList::kCapacity; ++i) ASSERT_TRUE(list.Append({}));
    EXPECT_TRUE(list.Full());
    EXPECT_FALSE(list.Append("one more"));
    // A full list's last index is 0x3FFFF, one less than kCapacity.
    EXPECT_EQ(list.LastIndex(), 0x3FFFF);
    list.Clear();
    EXPECT_EQ(list.LastIndex(), -1);
    EXPECT_TRUE(list.Append("again"));
}

}  // namespace
}  // namespace tandel
