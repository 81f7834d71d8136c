// Whether the process may read a range of its memory: committed, readable, no guard page.
#pragma once

#include <cstddef>

namespace tandel {

// For addresses that programs or other processes hand over, which nothing else vouches for.
bool IsReadableRange(const void* address, size_t size);

}  // namespace tandel
