// The statements about errors: raising one, ERRORLEVEL and FASTMODE, writing a log-file line.
#include "interp/error_statements.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kFastModeValue = -2;

// Token 158: number, text.
void StmtRaiseError(TParStack& context) {
    EvaluateExpression(context, ',', EvalMode::Numeric);
    if (gResult.failed) return;
    const int32_t number = gResult.resultInt;
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return;
    RaiseError(number, gResult.Text());
}

// Token 239: -2 switches FASTMODE on and leaves ERRORLEVEL; any other value is the new ERRORLEVEL.
void StmtErrorLevel(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return;
    gInterpreter.fastMode = gResult.resultInt == kFastModeValue;
    if (!gInterpreter.fastMode) gErrors.errorLevel = gResult.resultInt;
}

// Token 47: the text goes to the log file as it is; without a LOGFILE it is not even evaluated.
void StmtLogLine(TParStack& context) {
    if (gErrors.logFile.empty()) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (!gResult.failed) AppendLogLine(gResult.Text());
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::LogLine, StmtLogLine},
    {StatementToken::RaiseError, StmtRaiseError},
    {StatementToken::ErrorLevel, StmtErrorLevel},
};

}  // namespace

std::span<const StatementBinding> ErrorStatementBindings() { return kBindings; }

}  // namespace tandel
