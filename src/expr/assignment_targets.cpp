// What an assignment learnt about its target at each line of the line table.
#include "expr/assignment_targets.h"

namespace tandel {

ScalarTargetCache gScalarTargets;

}  // namespace tandel
