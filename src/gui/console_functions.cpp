// The console's functions: the character in a cell, tabbing, and the keys typed.
#include "gui/console_functions.h"

#include <algorithm>
#include <string>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/console_output.h"
#include "gui/console_state.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "gui/main_window.h"
#include "gui/wait_statements.h"

namespace tandel {
namespace {

void ReturnText(std::string text) {
    gResult.resultType = ValueType::String;
    gResult.Text() = std::move(text);
}

// A key's character as a one-character text; 0 stands for none.
std::string KeyText(uint8_t character) { return std::string(1, char(character)); }

bool InsideGrid(int32_t row, int32_t column) {
    return !gConsole.characters.empty() && row >= 0 && row < gConsole.visibleRows && column >= 0 &&
           column < gConsole.visibleColumns;
}

// Token 46: row, column counted from 1. A cell outside the grid holds nothing: 0.
void FuncConsoleChar(const TParStack& context, bool& handled) {
    int32_t row = 0;
    int32_t column = 0;
    if (!ReadIntegers(context, {&row, &column}, ')')) return;
    --row;
    --column;
    GiveIntegerResult(InsideGrid(row, column) ? gConsole.characters[gConsole.CellOffset(row, column)] : 0);
    handled = true;
}

// Token 45: column counted from 1, in the cursor's row or, left of the cursor, in the next one.
// Returns the empty text so that it can stand in a PRINT list.
void FuncTab(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    const int32_t column = gResult.resultInt - 1;
    EnsureMainWindow();
    if (!gConsole.characters.empty()) {
        if (column < gConsole.cursorColumn) ConsoleNewLine();
        gConsole.cursorColumn = std::clamp(column, 0, std::max(gConsole.visibleColumns - 1, 0));
    }
    ReturnText({});
    handled = true;
}

// Token 175: the last character typed, taken without waiting; the empty text when there is none.
void FuncLastKeyChar(const TParStack&, bool& handled) {
    ReturnText(gEvents.lastChar == 0 ? std::string() : KeyText(gEvents.lastChar));
    gEvents.lastChar = 0;
    handled = true;
}

// Token 176: the character of the key waited for, as a one-character text (the character 0 for
// a key without one).
void FuncWaitKeyChar(const TParStack&, bool& handled) {
    WaitForKey();
    ReturnText(KeyText(gEvents.keyResult));
    handled = true;
}

// Token 177: 1 when the key result's character occurs in the text (case-sensitive), else 0;
// 0 while there is no key result.
void FuncKeyResultIn(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::StringExpected);
    if (gResult.failed) return;
    const bool found =
        gEvents.keyResult != 0 && gResult.Text().find(char(gEvents.keyResult)) != std::string::npos;
    GiveIntegerResult(found ? 1 : 0);
    handled = true;
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Tab, FuncTab},
    {FunctionToken::ConsoleChar, FuncConsoleChar},
    {FunctionToken::LastKeyChar, FuncLastKeyChar},
    {FunctionToken::WaitKeyChar, FuncWaitKeyChar},
    {FunctionToken::KeyResultIn, FuncKeyResultIn},
};

}  // namespace

std::span<const FunctionBinding> ConsoleFunctionBindings() { return kBindings; }

}  // namespace tandel
