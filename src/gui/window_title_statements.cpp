// The main window's title bar: its title (CAPTION) and its icon (SETICON).
#include "gui/window_title_statements.h"

#include <windows.h>

#include <string>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kIconMissing = 224;
constexpr size_t kMaxTitleLength = 255;

// The title register holds at most kMaxTitleLength characters; a longer title is cut.
std::string KeptTitle(const std::string& text) { return text.substr(0, kMaxTitleLength); }

// A value that is no text leaves the title as it was but still shows it.
void StmtSetTitle(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    if (gResult.resultType == ValueType::String) gWindows.title = KeptTitle(gResult.Text());
    if (gWindows.exists) SetWindowTextA(gWindows.currentWindow, gWindows.title.c_str());
}

// The icon comes from the runtime's own resources. It is shared (LoadIcon), so it stays
// valid as long as the class shows it and is never destroyed.
void StmtSetIcon(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed || !RequireMainWindow()) return;
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), gResult.Text().c_str());
    if (!icon) return RaiseWarning(kIconMissing, gResult.Text());
    SetClassLongA(gWindows.currentWindow, GCL_HICON, LONG(reinterpret_cast<intptr_t>(icon)));
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::SetIcon, StmtSetIcon},
    {StatementToken::SetTitle, StmtSetTitle},
};

}  // namespace

std::span<const StatementBinding> WindowTitleStatementBindings() { return kBindings; }

}  // namespace tandel
