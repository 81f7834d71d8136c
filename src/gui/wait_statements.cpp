// The statements that wait for an event: keys, mouse, any input, forever, or one message.
#include "gui/wait_statements.h"

#include <windows.h>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/main_window.h"
#include "gui/message_pump.h"
#include "gui/runtime_timer.h"
#include "interp/registers.h"

// windows.h turns the token's name into GetMessageA.
#undef GetMessage

namespace tandel {
namespace {

// Tested before the first pass; each pass sleeps a millisecond so an idle program stays idle.
template <class Condition>
void WaitUntil(Condition condition) {
    while (!condition()) {
        Sleep(1);
        PumpMessages();
    }
}

int32_t HandleValue(HWND window) { return int32_t(reinterpret_cast<uintptr_t>(window)); }

void EndKeyWait() {
    gEvents.keyResult = gEvents.lastChar;
    gEvents.keys.Reset();
}

// Token 192.
void StmtWaitKeyDown(TParStack&) {
    gEvents.lastKeyDown = 0;
    WaitUntil([] { return gEvents.lastKeyDown != 0; });
    EndKeyWait();
}

// Token 193.
void StmtWaitKey(TParStack&) { WaitForKey(); }

// Token 194: leaves the key queue alone.
void StmtWaitMouse(TParStack&) {
    gEvents.leftButton = gEvents.rightButton = false;
    gEvents.menuItem = 0;
    WaitUntil([] { return gEvents.leftButton || gEvents.rightButton || gEvents.menuItem != 0; });
    gEvents.waitMessage = int32_t(gEvents.lastMessage.message);
}

void ClearInputRegisters() {
    gEvents.parentNotifyMessage = 0;
    gEvents.leftButton = gEvents.rightButton = false;
    gEvents.commandFlag = false;
    gEvents.menuItem = 0;
    gEvents.waitFocus = 0;
    gEvents.commandControlId = 0;
    gEvents.notifyClickId = 0;
    gEvents.paintFlag = gEvents.timerFlag = gEvents.helpFlag = false;
    gEvents.childLeft = gEvents.childRight = 0;
    gEvents.lastChar = gEvents.lastKeyDown = 0;
    gEvents.userMessage.message = 0;
    gEvents.userMessage.wParam = 0;
    gEvents.userMessage.lParam = 0;
    gEvents.lastUserMessageId = 0;
    gEvents.trayFlag = false;
    gEvents.trayIconId = gEvents.trayMouseMessage = 0;
    gEvents.notifyFlag = false;
}

bool TakeQueuedUserMessage() {
    if (gEvents.userMessageQueue.empty()) return false;
    gEvents.userMessage = gEvents.userMessageQueue.front();
    gEvents.userMessageQueue.pop_front();
    return true;
}

bool InputArrived() {
    return gEvents.lastKeyDown || gEvents.rightButton || gEvents.lastChar || gEvents.leftButton ||
           gEvents.childLeft || gEvents.childRight || gEvents.paintFlag || gEvents.timerFlag ||
           gEvents.menuItem || gEvents.commandControlId || TakeQueuedUserMessage() || gEvents.notifyFlag ||
           gEvents.trayFlag;
}

int32_t FocusForWait() {
    const int32_t focus = HandleValue(GetFocus());
    return gEvents.helpFlag ? -focus : focus;
}

// Token 195: [milliseconds]. Without an argument it waits for input alone; with one that is 0
// or less it only clears the registers.
void StmtWaitInput(TParStack& context) {
    int32_t timeout = 1;
    bool waits = true;
    if (ArgumentPresent(gInterpreter.lineRest)) {
        EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
        if (gResult.failed) return;
        timeout = gResult.resultInt;
        waits = timeout > 0 && StartWaitTimer(timeout);
    }
    ClearInputRegisters();
    gEvents.helpEnabled = true;
    if (waits) WaitUntil(InputArrived);
    StopWaitTimer();
    gEvents.waitMessage = int32_t(gEvents.lastMessage.message);
    gEvents.waitFocus = FocusForWait();
    gEvents.keyResult = gEvents.lastChar;
    gEvents.helpEnabled = false;
    gEvents.keys.Reset();
}

// Token 157: ends only through WM_QUIT or a subclass or callback procedure.
void StmtWaitForever(TParStack&) {
    gEvents.helpEnabled = true;
    WaitUntil([] { return false; });
}

// Token 68: one message, blocking, without accelerators or dialog keys.
void StmtGetMessage(TParStack&) {
    MSG message;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == -1) return;
    gEvents.lastMessage = {message.hwnd, message.message, message.wParam, message.lParam};
    gEvents.waitMessage = int32_t(message.message);
    // A closed window must still end the program, as it does in the pump.
    if (got == 0) EndProgramOnQuit();
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::GetMessage, StmtGetMessage},
    {StatementToken::WaitForever, StmtWaitForever},
    {StatementToken::WaitKeyDown, StmtWaitKeyDown},
    {StatementToken::WaitKey, StmtWaitKey},
    {StatementToken::WaitMouse, StmtWaitMouse},
    {StatementToken::WaitInput, StmtWaitInput},
};

}  // namespace

void WaitForKey() {
    gEvents.lastChar = 0;
    gEvents.lastKeyDown = 0;
    WaitUntil([] { return gEvents.lastChar != 0 || gEvents.lastKeyDown != 0; });
    EndKeyWait();
}

std::span<const StatementBinding> WaitStatementBindings() { return kBindings; }

}  // namespace tandel
