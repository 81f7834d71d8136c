// The statements that set what the event registers and the close request hold: the menu
// item and the close confirmation.
#include "gui/event_register_statements.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// Token 94: n.
void StmtSetMenuItem(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return;
    gEvents.menuItem = int16_t(gResult.resultInt);
}

// Token 50: text, caption. An empty text lets the window close without asking.
void StmtSetCloseConfirm(TParStack& context) {
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    std::string text = gResult.Text();
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    gWindows.closeText = std::move(text);
    gWindows.closeCaption = gResult.Text();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::SetCloseConfirm, StmtSetCloseConfirm},
    {StatementToken::SetMenuItem, StmtSetMenuItem},
};

}  // namespace

std::span<const StatementBinding> EventRegisterStatementBindings() { return kBindings; }

}  // namespace tandel
