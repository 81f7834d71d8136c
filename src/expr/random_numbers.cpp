// The program's random numbers.
#include "expr/random_numbers.h"

namespace tandel {

// One step modulo 2^32 through unsigned wrap-around: seed 0 gives 1, and seed 1 gives 134775814.
uint32_t NextSeed(uint32_t seed) { return seed * 134775813u + 1u; }

uint32_t ScaledSeed(uint32_t seed, uint32_t n) { return uint32_t((uint64_t(seed) * n) >> 32); }

double SeedFraction(uint32_t seed) { return seed * (1.0 / 4294967296.0); }

}  // namespace tandel
