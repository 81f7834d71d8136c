// The table of the blocks the runtime allocated for areas, and the bounds of area memory.
#include "expr/area_blocks.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "system/readable_memory.h"

namespace tandel {

AreaBlockTable gAreaBlocks;

namespace {

constexpr int64_t kLargestBlock = INT32_MAX;
constexpr uint64_t kAddressSpace = uint64_t(1) << 32;

bool ValidSize(int64_t size) { return size >= 0 && size <= kLargestBlock; }

}  // namespace

// Each block is filed under its own start address, which is what StartingAt, Release and the
// upper_bound search in Holding look it up by.
uint8_t* AreaBlockTable::Allocate(int64_t size, BlockOwner owner) {
    if (!ValidSize(size)) return nullptr;
    auto* block = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size_t(size)));
    if (block) blocks_[reinterpret_cast<uintptr_t>(block)] = {block, size, owner};
    return block;
}

// HeapReAlloc may move the block, so its entry is taken out and filed again under the new address,
// with its owner kept. A failed reallocation returns before the table is touched.
uint8_t* AreaBlockTable::Resize(uint8_t* address, int64_t size) {
    const auto found = blocks_.find(reinterpret_cast<uintptr_t>(address));
    if (found == blocks_.end() || !ValidSize(size)) return nullptr;
    auto* block = static_cast<uint8_t*>(HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, address, size_t(size)));
    if (!block) return nullptr;
    // The entry is copied before erase, because erase invalidates `found`.
    AreaBlock entry = found->second;
    blocks_.erase(found);
    entry.address = block;
    entry.size = size;
    blocks_[reinterpret_cast<uintptr_t>(block)] = entry;
    return block;
}

bool AreaBlockTable::Release(const void* address) {
    const auto found = blocks_.find(reinterpret_cast<uintptr_t>(address));
    if (found == blocks_.end()) return false;
    // Only addresses found in the table reach HeapFree.
    HeapFree(GetProcessHeap(), 0, found->second.address);
    blocks_.erase(found);
    return true;
}

const AreaBlock* AreaBlockTable::StartingAt(const void* address) const {
    const auto found = blocks_.find(reinterpret_cast<uintptr_t>(address));
    return found == blocks_.end() ? nullptr : &found->second;
}

// upper_bound gives the first block starting above `address`, so the one before it is the last
// starting at or below it. Example: a 16-byte block at 0x1000 holds 0x100F (0x100F - 0x1000 = 15 <
// 16) but not 0x1010 (16 is not below 16).
const AreaBlock* AreaBlockTable::Holding(uintptr_t address) const {
    auto after = blocks_.upper_bound(address);
    if (after == blocks_.begin()) return nullptr;
    const AreaBlock& block = std::prev(after)->second;
    const uintptr_t start = reinterpret_cast<uintptr_t>(block.address);
    // An empty block holds nothing, but its own address still names it.
    const bool inside = address - start < uint64_t(std::max<int64_t>(block.size, 1));
    return inside ? &block : nullptr;
}

// The checks run from cheapest to dearest: negative values, then the area's own limit, then
// address 0 or a range reaching past 2^32, then a table block, and only then the system.
bool AccessibleRange(uint32_t address, int64_t offset, int64_t width, std::optional<int64_t> limit,
                     MemoryAccess access) {
    if (offset < 0 || width < 0) return false;
    if (limit && !RangeFits(offset, width, *limit)) return false;
    // Summed in 64 bits, so a large offset cannot wrap back below 2^32 and slip past the bound.
    const uint64_t start = uint64_t(address) + uint64_t(offset);
    if (address == 0 || start + uint64_t(width) > kAddressSpace) return false;
    // Inside a table block only the block's size decides, and the system is not asked.
    if (const AreaBlock* block = gAreaBlocks.Holding(uintptr_t(start))) {
        const uint64_t blockStart = reinterpret_cast<uintptr_t>(block->address);
        return RangeFits(int64_t(start - blockStart), width, block->size);
    }
    // An empty range outside the table is allowed without a system query.
    if (width == 0) return true;
    const void* at = reinterpret_cast<const void*>(uintptr_t(start));
    return access == MemoryAccess::Read ? IsReadableRange(at, size_t(width)) : IsWritableRange(at, size_t(width));
}

// `most` is cut in turn by the area's limit past the offset, by the rest of the 32-bit space, and
// by the rest of the block or the system's readable length. Example: limit 10, offset 4, most 100
// gives 6.
int64_t ReadableExtent(uint32_t address, int64_t offset, std::optional<int64_t> limit, int64_t most) {
    if (offset < 0 || address == 0) return 0;
    if (limit) most = std::min(most, *limit - offset);
    const uint64_t start = uint64_t(address) + uint64_t(offset);
    if (most <= 0 || start >= kAddressSpace) return 0;
    most = std::min<int64_t>(most, int64_t(kAddressSpace - start));
    if (const AreaBlock* block = gAreaBlocks.Holding(uintptr_t(start))) {
        const uint64_t blockStart = reinterpret_cast<uintptr_t>(block->address);
        // The result is kept at 0 or more, since an empty block can still be held at its own
        // start.
        return std::max<int64_t>(0, std::min<int64_t>(most, block->size - int64_t(start - blockStart)));
    }
    return int64_t(ReadableLength(reinterpret_cast<const void*>(uintptr_t(start)), size_t(most)));
}

}  // namespace tandel
