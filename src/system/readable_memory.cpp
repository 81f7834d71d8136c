// Whether the process may read or write a range of its memory.
#include "system/readable_memory.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace tandel {
namespace {

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

bool IsAccessibleRegion(const MEMORY_BASIC_INFORMATION& region, DWORD protections) {
    return region.State == MEM_COMMIT && (region.Protect & protections) && !(region.Protect & PAGE_GUARD);
}

// The length of the run of regions from `start` on that allow `protections`, up to `most`.
size_t AccessibleLength(uintptr_t start, size_t most, DWORD protections) {
    const uintptr_t end = most > UINTPTR_MAX - start ? UINTPTR_MAX : start + most;
    uintptr_t at = start;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region{};
        if (!VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) ||
            !IsAccessibleRegion(region, protections))
            break;
        const uintptr_t regionEnd = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (regionEnd <= at) break;
        at = regionEnd;
    }
    return std::min(at, end) - start;
}

// A range may span regions of different protection: each one must allow the access.
bool IsAccessibleRange(const void* address, size_t size, DWORD protections) {
    const auto start = reinterpret_cast<uintptr_t>(address);
    const size_t length = size > 0 ? size : 1;
    if (start == 0 || length > UINTPTR_MAX - start) return false;
    return AccessibleLength(start, length, protections) == length;
}

}  // namespace

bool IsReadableRange(const void* address, size_t size) { return IsAccessibleRange(address, size, kReadable); }
bool IsWritableRange(const void* address, size_t size) { return IsAccessibleRange(address, size, kWritable); }

size_t ReadableLength(const void* address, size_t most) {
    const auto start = reinterpret_cast<uintptr_t>(address);
    return start == 0 ? 0 : AccessibleLength(start, most, kReadable);
}

}  // namespace tandel
