// Scroll bar controls: SETSCROLLPOS, SETSCROLLRANGE and @GETSCROLLPOS.
#include "gui/scroll_bar_statements.h"

#include <windows.h>

#include "expr/value_types.h"
#include "gui/function_results.h"
#include "expr/integer_arguments.h"

namespace tandel {
namespace {

// control, position
void StmtSetScrollPos(TParStack& context) {
    // If either value is missing or not a number, ReadIntegers fails and the scroll bar is left as
    // it was. SB_CTL treats the handle as the scroll bar control itself, and TRUE redraws it.
    int32_t control = 0, position = 0;
    if (ReadIntegers(context, {&control, &position}, kToLineEnd))
        SetScrollPos(HandleOf<HWND>(control), SB_CTL, position, TRUE);
}

// control, min, max
void StmtSetScrollRange(TParStack& context) {
    // The bounds go to Windows as given, with no check that low is below high.
    int32_t control = 0, low = 0, high = 0;
    if (ReadIntegers(context, {&control, &low, &high}, kToLineEnd))
        SetScrollRange(HandleOf<HWND>(control), SB_CTL, low, high, TRUE);
}

void FuncGetScrollPos(const TParStack& context, bool& handled) {
    // Set before the arguments are read, so a bad argument still ends here and yields no result.
    handled = true;
    int32_t control = 0;
    // The position is read from the control itself through SB_CTL.
    if (ReadIntegers(context, {&control}, ')')) GiveIntegerResult(GetScrollPos(HandleOf<HWND>(control), SB_CTL));
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::SetScrollPos, StmtSetScrollPos},
    {StatementToken::SetScrollRange, StmtSetScrollRange},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::GetScrollPos, FuncGetScrollPos},
};

}  // namespace

std::span<const StatementBinding> ScrollBarStatementBindings() { return kStatements; }
std::span<const FunctionBinding> ScrollBarFunctionBindings() { return kFunctions; }

}  // namespace tandel
