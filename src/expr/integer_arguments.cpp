// Statement operands that are a list of integers.
#include "expr/integer_arguments.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"

namespace tandel {

bool ReadIntegerArguments(const TParStack& context, std::span<int32_t> values) {
    for (size_t i = 0; i < values.size(); ++i) {
        EvaluateExpression(context, i + 1 < values.size() ? ',' : kToLineEnd, EvalMode::Numeric);
        if (gResult.failed) return false;
        values[i] = gResult.resultInt;
    }
    return true;
}

}  // namespace tandel
