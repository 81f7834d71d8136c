// Whether the process may read a range of its memory.
#include "system/readable_memory.h"

#include <windows.h>

#include <cstdint>

namespace tandel {
namespace {

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

bool IsReadableRegion(const MEMORY_BASIC_INFORMATION& region) {
    return region.State == MEM_COMMIT && (region.Protect & kReadable) && !(region.Protect & PAGE_GUARD);
}

}  // namespace

bool IsReadableRange(const void* address, size_t size) {
    const auto start = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = start + (size > 0 ? size : 1);
    if (start == 0 || end < start) return false;
    // A range may span regions of different protection: each one must be readable.
    for (uintptr_t at = start; at < end;) {
        MEMORY_BASIC_INFORMATION region{};
        if (!VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) || !IsReadableRegion(region))
            return false;
        at = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

}  // namespace tandel
