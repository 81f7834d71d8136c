// Addresses that programs hand over are read only where the whole range is readable.
#include <gtest/gtest.h>
#include <windows.h>

#include "system/readable_memory.h"

namespace tandel {
namespace {

TEST(ReadableMemory, TheWholeRangeMustBeReadable) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 3 * page, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(VirtualAlloc(pages, page, MEM_COMMIT, PAGE_READWRITE), nullptr);
    ASSERT_NE(VirtualAlloc(pages + page, page, MEM_COMMIT, PAGE_READONLY), nullptr);
    // The third page stays reserved only.
    EXPECT_TRUE(IsReadableRange(pages, page));
    EXPECT_TRUE(IsReadableRange(pages + page - 4, 8));
    EXPECT_TRUE(IsReadableRange(pages, 2 * page));
    EXPECT_FALSE(IsReadableRange(pages + 2 * page - 4, 8));
    EXPECT_FALSE(IsReadableRange(pages + 2 * page, 4));
    EXPECT_FALSE(IsReadableRange(nullptr, 4));
    EXPECT_FALSE(IsReadableRange(pages, size_t(-1)));
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages, page, PAGE_READWRITE | PAGE_GUARD, &old));
    EXPECT_FALSE(IsReadableRange(pages, 4));
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace tandel
