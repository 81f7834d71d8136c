// The statements of the evaluator: an expression for its effect, and debug output.
#include "expr/expression_statements.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Token 64: a function called for its effect; the value is dropped.
void StmtExpression(TParStack& context) { EvaluateExpression(context, kToLineEnd, EvalMode::AnyType); }

// Token 48: level, text; sent to the debugger output when DEBUGMODE reaches the level.
void StmtDebugOutput(TParStack& context) {
    EvaluateExpression(context, ',', EvalMode::Numeric);
    if (gResult.failed) return;
    const int32_t level = gResult.resultInt;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed || gInterpreter.debugMode < level) return;
    DebugOutput(gResult.Text());
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Expression, StmtExpression},
    {StatementToken::DebugOutput, StmtDebugOutput},
};

}  // namespace

std::span<const StatementBinding> ExpressionStatementBindings() { return kBindings; }

}  // namespace tandel
