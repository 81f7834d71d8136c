// The program's random numbers: one 32-bit seed (RANDSEED) and a linear congruential step,
// so that the same seed always gives the same sequence.
#pragma once

#include <cstdint>

namespace tandel {

uint32_t NextSeed(uint32_t seed);
// 0 <= r < n for n > 0, 0 for n = 0: the upper half of seed * n, both unsigned.
uint32_t ScaledSeed(uint32_t seed, uint32_t n);
// 0 <= r < 1.
double SeedFraction(uint32_t seed);

}  // namespace tandel
