// The result registers.
#include "expr/result_registers.h"

#include "interp/errors.h"

namespace tandel {

ResultRegisters gResult;

// Raises the error first, then marks the evaluation failed. It always returns false, so callers
// can write `return FailEvaluation(...)`.
bool FailEvaluation(int32_t number, std::string_view argument) {
    RaiseError(number, argument);
    gResult.failed = true;
    return false;
}

}  // namespace tandel
