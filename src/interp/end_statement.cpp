// END: the end of the program, with an exit code that ends the process at once.
#include "interp/end_statement.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "interp/registers.h"
#include "interp/shutdown.h"

namespace tandel {
namespace {

// Token 191. Without a value the loops stop and the main routine cleans up; with a value the
// process ends at once, without clean-up.
void StmtEnd(TParStack& context) {
    gInterpreter.stop = true;
    gInterpreter.exitCode = 0;
    if (!ArgumentPresent(gInterpreter.lineRest)) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return;
    gInterpreter.exitCode = gResult.resultInt;
    EndProcess(gResult.resultInt);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::End, StmtEnd},
};

}  // namespace

std::span<const StatementBinding> EndStatementBindings() { return kBindings; }

}  // namespace tandel
