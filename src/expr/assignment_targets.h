// What an assignment learnt about its target at each line of the line table.
#pragma once

#include <cstddef>

#include "expr/operand_facts.h"
#include "expr/place_cache.h"

namespace tandel {

// A target that is a plain scalar variable: where the line's '=' stands, and the variable its
// name found (FoundVariable: the suffix as kind, the entry, the table's stamp at the time).
struct ScalarTarget {
    std::size_t equals = 0;
    FoundVariable variable;
};

// A line's target is the same each time the line runs: kept by the place of the line rest.
using ScalarTargetCache = PlaceCache<ScalarTarget, 1024>;

extern ScalarTargetCache gScalarTargets;

}  // namespace tandel
