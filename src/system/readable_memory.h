// Whether the process may read or write a range of its memory: committed, accessible, no guard page.
#pragma once

#include <cstddef>

namespace tandel {

// For addresses that programs or other processes hand over, which nothing else vouches for.
bool IsReadableRange(const void* address, size_t size);
bool IsWritableRange(const void* address, size_t size);

// How many bytes from `address` on (at most `most`) lie in readable memory without a gap.
size_t ReadableLength(const void* address, size_t most);

}  // namespace tandel
