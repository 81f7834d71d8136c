// Reading the hit records a GL_SELECT pass leaves in the selection buffer.
#pragma once

#include <cstdint>
#include <span>

namespace tandel {

// The first name of the nearest hit (smallest minimum depth, unsigned; the first of equals),
// or -1 without one. Records are walked by their own name counts; one that would reach past
// the buffer ends the walk.
int32_t NearestHitName(std::span<const uint32_t> buffer, int32_t hitCount);

}  // namespace tandel
