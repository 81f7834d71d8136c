// The block table that decides what may be freed, resized and reached through an area, and
// the bound arithmetic every area access goes through.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "expr/area_blocks.h"

namespace tandel {
namespace {

// The address functions take 32-bit addresses, so the pointer is cut to its low 32 bits.
uint32_t AddressOf(const void* block) { return uint32_t(reinterpret_cast<uintptr_t>(block)); }

struct RangeCase {
    int64_t offset;
    int64_t width;
    int64_t limit;
    bool fits;
};

// A range fits when offset and width are not negative and offset + width does not pass limit,
// summed in 64 bits. An empty range at the limit fits ({10, 0, 10}); one past it does not.
TEST(AreaBounds, RangesFitWithoutWrapping) {
    const RangeCase cases[] = {
        {6, 4, 10, true},    {8, 4, 10, false},  {10, 0, 10, true},  {11, 0, 10, false},
        {0, 10, 10, true},   {-1, 1, 10, false}, {0, -1, 10, false}, {2147483647, 1, 10, false},
        // Sums that a 32-bit check would wrap into the block.
        {4294967295, 1, 10, false}, {1, 4294967295, 10, false}, {2147483647, 2147483647, 2147483647, false},
        {0, 0, 0, true},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(RangeFits(c.offset, c.width, c.limit), c.fits) << c.offset << " + " << c.width << " in " << c.limit;
    }
}

TEST(AreaBlocks, AllocatedBlocksAreZeroedAndKnown) {
    AreaBlockTable table;
    uint8_t* block = table.Allocate(64, BlockOwner::Area);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0) << i;
    // Only a block's exact start is found by StartingAt; Holding finds any address from the start
    // up to, but not including, start + size.
    ASSERT_NE(table.StartingAt(block), nullptr);
    EXPECT_EQ(table.StartingAt(block)->size, 64);
    EXPECT_EQ(table.StartingAt(block + 1), nullptr);
    EXPECT_EQ(table.Holding(uintptr_t(block + 63)), table.StartingAt(block));
    EXPECT_EQ(table.Holding(uintptr_t(block + 64)), nullptr);
    // Both a negative size and a size of 2^31 are refused with null.
    EXPECT_EQ(table.Allocate(-1, BlockOwner::Area), nullptr);
    EXPECT_EQ(table.Allocate(int64_t(1) << 31, BlockOwner::Area), nullptr);
    EXPECT_TRUE(table.Release(block));
    EXPECT_EQ(table.StartingAt(block), nullptr);
}

TEST(AreaBlocks, ResizeKeepsBytesAndZeroesTheAddedOnes) {
    AreaBlockTable table;
    uint8_t* block = table.Allocate(10, BlockOwner::AddressVariable);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 10);
    uint8_t* bigger = table.Resize(block, 4000);
    ASSERT_NE(bigger, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bigger[i], 0xAB) << i;
    for (int i = 10; i < 4000; ++i) ASSERT_EQ(bigger[i], 0) << i;
    EXPECT_EQ(table.StartingAt(bigger)->size, 4000);
    EXPECT_EQ(table.StartingAt(bigger)->owner, BlockOwner::AddressVariable);
    // A resize that cannot be done leaves the block as it was.
    EXPECT_EQ(table.Resize(bigger, -5), nullptr);
    ASSERT_NE(table.StartingAt(bigger), nullptr);
    EXPECT_EQ(bigger[0], 0xAB);
    EXPECT_TRUE(table.Release(bigger));
}

TEST(AreaBlocks, OnlyTableBlocksAreResizedOrFreed) {
    AreaBlockTable table;
    uint8_t* block = table.Allocate(16, BlockOwner::Area);
    uint8_t foreign[16] = {};
    EXPECT_EQ(table.Resize(foreign, 32), nullptr);
    EXPECT_FALSE(table.Release(foreign));
    // Release and Resize need the exact start of a block the table knows, and releasing the same
    // block twice fails the second time.
    EXPECT_FALSE(table.Release(block + 4));  // inside a block is not a block
    EXPECT_EQ(table.Resize(block + 4, 8), nullptr);
    EXPECT_TRUE(table.Release(block));
    EXPECT_FALSE(table.Release(block));
}

TEST(AreaBlocks, AccessIsBoundedByTheAreaTheBlockOrTheSystem) {
    // The global table is used because AccessibleRange and ReadableExtent look blocks up there.
    uint8_t* block = gAreaBlocks.Allocate(8, BlockOwner::Area);
    ASSERT_NE(block, nullptr);
    const uint32_t address = AddressOf(block);
    EXPECT_TRUE(AccessibleRange(address, 4, 4, 8, MemoryAccess::Write));
    EXPECT_FALSE(AccessibleRange(address, 6, 4, 8, MemoryAccess::Write));
    // The block holds 8 bytes, but the given area size of 4 is what bounds offset 2 plus width 4.
    EXPECT_FALSE(AccessibleRange(address, 2, 4, 4, MemoryAccess::Read));  // the area's size rules
    EXPECT_FALSE(AccessibleRange(address, -1, 1, std::nullopt, MemoryAccess::Read));
    // A raw address inside a table block reaches only to the block's end.
    EXPECT_TRUE(AccessibleRange(address + 4, 0, 4, std::nullopt, MemoryAccess::Write));
    EXPECT_FALSE(AccessibleRange(address + 4, 0, 5, std::nullopt, MemoryAccess::Write));
    // With no area size, address + 2 plus offset 1 is byte 3 of the 8-byte block, so 8 - 3 = 5
    // bytes are readable.
    EXPECT_EQ(ReadableExtent(address + 2, 1, std::nullopt, 100), 5);
    // With an area size of 6, the 3 bytes after offset 3 are readable.
    EXPECT_EQ(ReadableExtent(address, 3, 6, 100), 3);
    EXPECT_TRUE(gAreaBlocks.Release(block));

    // Memory the table does not know is asked about.
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    // Two pages are reserved and only the first is committed, read-only, so reads fit within it
    // while writes, and a read across into the second page, are refused.
    auto* pages = static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(VirtualAlloc(pages, page, MEM_COMMIT, PAGE_READONLY), nullptr);
    const uint32_t raw = AddressOf(pages);
    EXPECT_TRUE(AccessibleRange(raw, 0, int64_t(page), std::nullopt, MemoryAccess::Read));
    EXPECT_FALSE(AccessibleRange(raw, 0, 4, std::nullopt, MemoryAccess::Write));
    EXPECT_FALSE(AccessibleRange(raw, int64_t(page) - 2, 4, std::nullopt, MemoryAccess::Read));
    // Starting 8 bytes in, the readable extent ends at the uncommitted second page, well before
    // the 4-page cap.
    EXPECT_EQ(ReadableExtent(raw, 8, std::nullopt, int64_t(4 * page)), int64_t(page) - 8);
    // Address 0, and a range reaching past the top of the 32-bit space, are refused.
    EXPECT_FALSE(AccessibleRange(0, 0, 1, std::nullopt, MemoryAccess::Read));
    EXPECT_FALSE(AccessibleRange(0xFFFFFFF0u, 8, 16, std::nullopt, MemoryAccess::Read));
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace tandel
