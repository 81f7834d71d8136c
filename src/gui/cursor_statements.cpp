// The mouse cursor: SETCURSOR, SETMODULECURSOR and SHOWCURSOR.
#include "gui/cursor_statements.h"

#include <windows.h>

#include <optional>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/cursor_numbers.h"
#include "gui/resource_names.h"
#include "expr/integer_arguments.h"
#include "gui/window_registers.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kNoSuchCursor = 230;

// Shows the cursor now and keeps it for the current window's class, so that it stays when
// the mouse moves. A cursor that could not be loaded changes nothing.
void UseCursor(HCURSOR cursor) {
    if (!cursor) return;
    SetCursor(cursor);
    SetClassLongA(gWindows.currentWindow, GCL_HCURSOR, LONG(reinterpret_cast<intptr_t>(cursor)));
}

HCURSOR LoadChosenCursor(const CursorChoice& choice) {
    if (choice.runtimeResource) return LoadCursorA(GetModuleHandleA(nullptr), choice.runtimeResource);
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(choice.systemId));
}

void StmtSetCursor(TParStack& context) {
    int32_t number = 0;
    if (!ReadIntegers(context, {&number}, kToLineEnd)) return;
    const std::optional<CursorChoice> choice = CursorForNumber(number);
    if (!choice) return RaiseError(kNoSuchCursor);
    UseCursor(LoadChosenCursor(*choice));
}

// module handle, name: a name that reads as a number is a resource number.
void StmtSetCursorFromModule(TParStack& context) {
    int32_t module = 0;
    if (!ReadIntegers(context, {&module}, ',')) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    UseCursor(LoadCursorA(HandleOf<HINSTANCE>(module), ResourceName(gResult.Text())));
}

// Windows counts shows and hides; one statement brings the count to where the cursor is
// visible (0 and up) or hidden (below 0), however far off it was.
void StmtShowCursor(TParStack& context) {
    int32_t flag = 0;
    if (!ReadIntegers(context, {&flag}, kToLineEnd)) return;
    if (flag != 0) {
        while (ShowCursor(TRUE) < 0) {}
    } else {
        while (ShowCursor(FALSE) >= 0) {}
    }
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::SetCursorFromModule, StmtSetCursorFromModule},
    {StatementToken::ShowCursor, StmtShowCursor},
    {StatementToken::SetCursor, StmtSetCursor},
};

}  // namespace

std::span<const StatementBinding> CursorStatementBindings() { return kBindings; }

}  // namespace tandel
