// The function that names the kind of a handle.
#include "gui/handle_kind_function.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/handle_kind.h"

namespace tandel {
namespace {

// Function 247: handle.
void FuncHandleKind(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    GiveTextResult(HandleKind(gResult.resultInt));
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::HandleKind, FuncHandleKind},
};

}  // namespace

std::span<const FunctionBinding> HandleKindFunctionBindings() { return kBindings; }

}  // namespace tandel
