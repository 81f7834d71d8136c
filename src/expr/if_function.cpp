// The IF function, which evaluates only the argument it chooses.
#include "expr/if_function.h"

#include "expr/evaluator.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Drops the argument at the front of the line rest, and its comma, unevaluated.
void SkipArgument() {
    const std::string_view rest = gInterpreter.lineRest;
    const size_t comma = FindListComma(rest);
    gInterpreter.lineRest = rest.substr(comma < rest.size() ? comma + 1 : rest.size());
}

// Token 200: condition, a, b. The other argument's side effects (a call, an error) never happen.
void FuncIf(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ',', EvalMode::AnyType);
    if (gResult.failed) return;
    const bool chooseFirst = gResult.resultInt != 0;
    if (chooseFirst) {
        EvaluateExpression(context, ',', EvalMode::AnyType);
        if (gResult.failed) return;
        SkipArgument();
    } else {
        SkipArgument();
        EvaluateExpression(context, ')', EvalMode::AnyType);
        if (gResult.failed) return;
    }
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::If, FuncIf},
};

}  // namespace

std::span<const FunctionBinding> IfFunctionBindings() { return kBindings; }

}  // namespace tandel
