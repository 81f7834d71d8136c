// What an assignment learnt about its target at each line of the line table.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "expr/operand_facts.h"

namespace tandel {

// A target that is a plain scalar variable: where the line's '=' stands, and the variable its
// name found (FoundVariable: the suffix as kind, the entry, the table's stamp at the time).
struct ScalarTarget {
    std::size_t equals = 0;
    FoundVariable variable;
};

// The line table never changes while a program runs, so a line's target is the same each time
// the line runs: kept by the place of the line rest, for lines of the table only (never for
// the protected programs' decoded copies). A fixed number of slots: a line that meets
// another's slot takes it over.
class ScalarTargetCache {
public:
    ScalarTargetCache();
    // The target kept for that line rest; nullptr when none is kept.
    ScalarTarget* Find(std::string_view rest);
    // Keeps a line's plain scalar target; nothing for text outside the line table.
    void Keep(std::string_view rest, const ScalarTarget& target);

private:
    struct Slot {
        const char* begin = nullptr;
        std::size_t length = 0;
        ScalarTarget target;
    };
    std::vector<Slot> slots_;
};

extern ScalarTargetCache gScalarTargets;

}  // namespace tandel
