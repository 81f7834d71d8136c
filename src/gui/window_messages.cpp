// Messages to any window: @POSTMESSAGE, @SENDMESSAGE, SETFONT, and the dialog-item lookups
// @GETDLGITEM and @GETDLGCTRLID.
#include "gui/window_messages.h"

#include <windows.h>

#include "expr/value_types.h"
#include "gui/function_results.h"
#include "expr/integer_arguments.h"

namespace tandel {
namespace {

// The four operands as the program wrote them, each a signed 32-bit integer.
struct MessageArguments {
    int32_t window = 0;
    int32_t message = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
};

// window, message, wParam, lParam
bool ReadMessage(const TParStack& context, MessageArguments& m) {
    // All four are required, in this order, the last closed by ')'.
    return ReadIntegers(context, {&m.window, &m.message, &m.wParam, &m.lParam}, ')');
}

void FuncPostMessage(const TParStack& context, bool& handled) {
    handled = true;
    MessageArguments m;
    // The wParam passes through uint32_t, so a negative value is zero-extended, e.g. -1 arrives as
    // 0xFFFFFFFF, while lParam keeps its sign. The result is 1 when the message was queued,
    // otherwise 0.
    if (ReadMessage(context, m))
        GiveIntegerResult(PostMessageA(HandleOf<HWND>(m.window), UINT(m.message), WPARAM(uint32_t(m.wParam)), LPARAM(m.lParam)) ? 1 : 0);
}

void FuncSendMessage(const TParStack& context, bool& handled) {
    handled = true;
    MessageArguments m;
    // Unlike posting, this waits for the target's procedure to answer; its LRESULT is cut to 32
    // bits as the result.
    if (ReadMessage(context, m))
        GiveIntegerResult(int32_t(SendMessageA(HandleOf<HWND>(m.window), UINT(m.message), WPARAM(uint32_t(m.wParam)), LPARAM(m.lParam))));
}

// window, font handle: the window redraws itself with the font.
void StmtSetFont(TParStack& context) {
    int32_t window = 0, font = 0;
    if (ReadIntegers(context, {&window, &font}, kToLineEnd))
        SendMessageA(HandleOf<HWND>(window), WM_SETFONT, WPARAM(uint32_t(font)), TRUE);
}

void FuncGetDlgItem(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0, id = 0;
    // Gives 0 when the window has no child with that identifier.
    if (ReadIntegers(context, {&window, &id}, ')')) GiveIntegerResult(IntegerOf(GetDlgItem(HandleOf<HWND>(window), id)));
}

void FuncGetDlgCtrlID(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0;
    // Gives 0 when the call fails, for example for a window without a control identifier.
    if (ReadIntegers(context, {&window}, ')')) GiveIntegerResult(GetDlgCtrlID(HandleOf<HWND>(window)));
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::SetFont, StmtSetFont},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::GetDlgItem, FuncGetDlgItem},
    {FunctionToken::PostWindowMessage, FuncPostMessage},
    {FunctionToken::SendWindowMessage, FuncSendMessage},
    {FunctionToken::GetDlgCtrlID, FuncGetDlgCtrlID},
};

}  // namespace

std::span<const StatementBinding> WindowMessageStatementBindings() { return kStatements; }
std::span<const FunctionBinding> WindowMessageFunctionBindings() { return kFunctions; }

}  // namespace tandel
