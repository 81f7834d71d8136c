// Reading and replacing a window's style words: SETWINDOWLONG, @GETWINDOWLONG.
#include "gui/window_style_words.h"

#include <windows.h>

#include "expr/value_types.h"
#include "gui/function_results.h"
#include "expr/integer_arguments.h"

// windows.h makes the statement's token name a macro for SetWindowLongA.
#undef SetWindowLong

namespace tandel {
namespace {

constexpr int32_t kExtendedStyleChoice = 1;

int StyleIndexOf(int32_t which) { return which == kExtendedStyleChoice ? GWL_EXSTYLE : GWL_STYLE; }

// window, [which,] value. The whole window is repainted, since a new style may change it anywhere.
void StmtSetWindowLong(TParStack& context) {
    int32_t window = 0, which = 0, value = 0;
    if (!ReadIntegers(context, {&window}, ',')) return;
    if (AnotherArgumentFollows() && !ReadIntegers(context, {&which}, ',')) return;
    if (!ReadIntegers(context, {&value}, kToLineEnd)) return;
    const HWND target = HandleOf<HWND>(window);
    SetWindowLongA(target, StyleIndexOf(which), value);
    InvalidateRect(target, nullptr, TRUE);
}

// window [, which]
void FuncGetWindowLong(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0, which = 0;
    const bool ok = AnotherArgumentFollows() ? ReadIntegers(context, {&window, &which}, ')')
                                             : ReadIntegers(context, {&window}, ')');
    if (ok) GiveIntegerResult(GetWindowLongA(HandleOf<HWND>(window), StyleIndexOf(which)));
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::SetWindowLong, StmtSetWindowLong},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ReadWindowLong, FuncGetWindowLong},
};

}  // namespace

std::span<const StatementBinding> WindowStyleStatementBindings() { return kStatements; }
std::span<const FunctionBinding> WindowStyleFunctionBindings() { return kFunctions; }

}  // namespace tandel
