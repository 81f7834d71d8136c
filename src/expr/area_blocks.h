// The table of the blocks the runtime allocated for memory areas and address variables, and
// the bounds every access to area memory is checked against.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace tandel {

// Who holds a block's address: an area entry (or area-array element) frees it by name, an
// integer variable by its value.
enum class BlockOwner : uint8_t { Area, AddressVariable };

struct AreaBlock {
    uint8_t* address = nullptr;
    int64_t size = 0;
    BlockOwner owner = BlockOwner::Area;
};

// Only blocks in this table are ever resized or freed: a number a program hands over is
// never taken for one.
class AreaBlockTable {
public:
    // A zero-filled block; nullptr when the size is negative or beyond 2^31 - 1, or the heap
    // has no room.
    uint8_t* Allocate(int64_t size, BlockOwner owner);
    // The block at `address` with its bytes kept up to the smaller size and the added bytes
    // zeroed; nullptr when `address` is no table block or the heap has no room, in which case
    // the old block stays as it was.
    uint8_t* Resize(uint8_t* address, int64_t size);
    // Frees a table block; false (and nothing freed) for any other address.
    bool Release(const void* address);
    // The block that begins at `address`, or the one that holds it.
    const AreaBlock* StartingAt(const void* address) const;
    const AreaBlock* Holding(uintptr_t address) const;

private:
    std::map<uintptr_t, AreaBlock> blocks_;
};

extern AreaBlockTable gAreaBlocks;

// `width` bytes from `offset` lie inside `limit` bytes. In 64 bits, so no sum wraps; a
// negative offset or width never fits.
constexpr bool RangeFits(int64_t offset, int64_t width, int64_t limit) {
    return offset >= 0 && width >= 0 && limit >= 0 && offset <= limit && width <= limit - offset;
}

enum class MemoryAccess { Read, Write };

// Whether `width` bytes at address + offset may be accessed: within `limit` when the memory
// is an area of known size; within the table block that holds the address; and memory the
// table does not know (a number a program or a DLL handed over) must be readable or writable
// by the system's account.
bool AccessibleRange(uint32_t address, int64_t offset, int64_t width, std::optional<int64_t> limit,
                     MemoryAccess access);

// How many bytes may be read from address + offset on (at most `most`): for the reads that
// stop at a zero.
int64_t ReadableExtent(uint32_t address, int64_t offset, std::optional<int64_t> limit, int64_t most);

}  // namespace tandel
