// The statements and the function that fill and read the runtime's item list.
#include "gui/item_list_statements.h"

#include <windows.h>

#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/item_list.h"
#include "interp/errors.h"

namespace tandel {
namespace {

// Reading and setting a missing entry raise different errors.
constexpr int32_t kNoSuchItemToRead = 206;
constexpr int32_t kNoSuchItemToSet = 233;
// The wait for each window's answer to WM_GETTEXT, so one hung window delays the listing by at
// most this long.
constexpr UINT kTitleTimeoutMs = 50;
constexpr size_t kTitleCapacity = 32767;

// Token 221: text.
void StmtAddItem(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    // When the list is full, AppendItemOrRaise raises the error and the text is dropped.
    AppendItemOrRaise(std::move(gResult.Text()));
}

// Token 244: index, text.
void StmtSetItem(TParStack& context) {
    EvaluateExpression(context, ',', EvalMode::Numeric);
    if (gResult.failed) return;
    // The index is kept now because evaluating the text overwrites gResult.
    const int32_t index = gResult.resultInt;
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    // Replace never appends. With three entries, index 3 or -1 raises 233.
    if (!gItemList.Replace(index, std::move(gResult.Text()))) RaiseError(kNoSuchItemToSet);
}

// A window that does not answer within the time-out counts as untitled rather than stalling the program.
std::string WindowTitle(HWND window) {
    // The extra element leaves room for the terminator, which WM_GETTEXT counts in its buffer
    // size.
    std::vector<char> title(kTitleCapacity + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, title.size(), reinterpret_cast<LPARAM>(title.data()), SMTO_NORMAL,
                             kTitleTimeoutMs, &copied))
        return {};
    // The reported count is clamped to kCapacity before the string is built.
    return std::string(title.data(), std::min<size_t>(copied, kTitleCapacity));
}

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    // A title shorter than the prefix cannot begin with it. Only the first prefix-length
    // characters are compared.
    if (text.size() < prefix.size()) return false;
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, text.data(), int(prefix.size()), prefix.data(),
                          int(prefix.size())) == CSTR_EQUAL;
}

struct WindowListing {
    std::string prefix;
    bool full = false;
};

// EnumWindows calls this for each top-level window. Returning FALSE stops the enumeration.
BOOL CALLBACK ListWindow(HWND window, LPARAM listingAddress) {
    auto& listing = *reinterpret_cast<WindowListing*>(listingAddress);
    std::string title = WindowTitle(window);
    if (!BeginsWithIgnoringCase(title, listing.prefix)) return TRUE;
    // A refused append marks the listing full, so the error is raised once and no more windows are
    // read.
    listing.full = !AppendItemOrRaise(std::move(title));
    return !listing.full;
}

// Token 253: title prefix.
void StmtAddWindows(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    // The listing lives on this stack frame. EnumWindows runs its callbacks before it returns, so
    // the address passed through LPARAM stays valid.
    WindowListing listing{gResult.Text()};
    EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&listing));
}

// Function 157: index. Reading outside 0..last, -1 included, is refused.
void FuncListItem(const TParStack& context, bool& handled) {
    EvaluateExpression(context, ')', EvalMode::Numeric);
    if (gResult.failed) return;
    // At gives null for any index outside 0..last, including every index when the list is empty.
    const std::string* entry = gItemList.At(gResult.resultInt);
    if (!entry) {
        FailEvaluation(kNoSuchItemToRead);
        return;
    }
    GiveTextResult(*entry);
    // Set only after a result was given; failures leave handled false.
    handled = true;
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::AddItem, StmtAddItem},
    {StatementToken::SetItem, StmtSetItem},
    {StatementToken::AddWindows, StmtAddWindows},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ListItem, FuncListItem},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::LastItemIndex, [] { gResult.resultInt = gItemList.LastIndex(); }},
};

}  // namespace

std::span<const StatementBinding> ItemListStatementBindings() { return kStatements; }
std::span<const FunctionBinding> ItemListFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> ItemListSystemVariables() { return kSystemVariables; }

}  // namespace tandel
