// Takes all waiting window messages off the queue and dispatches them, with the runtime's
// own keys: F1, accelerators, dialog keys and system keys turned into commands.
#include "gui/message_pump.h"

#include <windows.h>

#include "gui/event_registers.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "gui/window_style.h"

namespace tandel {
namespace {

constexpr uint16_t kDownAndPressedSinceLastCall = 0x8001;
constexpr uint8_t kCodeHelp = 5;
constexpr UINT kFirstKeyMessage = 0x100;
constexpr UINT kLastKeyMessage = 0x109;
constexpr UINT kFirstMouseMessage = 0x200;
constexpr UINT kLastMouseMessage = 0x20A;
constexpr int64_t kRegularPumpSpacingMs = 5;

bool IsUserInput(UINT message) {
    return (message >= kFirstKeyMessage && message <= kLastKeyMessage) ||
           (message >= kFirstMouseMessage && message <= kLastMouseMessage);
}

int64_t PerformanceCounterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

int64_t PerformanceFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

void CheckHelpKey() {
    if (uint16_t(GetAsyncKeyState(VK_F1)) == kDownAndPressedSinceLastCall) gEvents.keys.Push(kCodeHelp);
}

bool IsDialogKey(MSG& message) {
    if (gWindows.waitingDialog && IsDialogMessageA(gWindows.waitingDialog, &message)) return true;
    if (HasStyleFlag(kStyleDialogKeys) && gWindows.currentWindow &&
        IsDialogMessageA(gWindows.currentWindow, &message))
        return true;
    return gWindows.dialogWindow && IsDialogMessageA(gWindows.dialogWindow, &message);
}

void TurnSystemMessageIntoCommand(MSG& message) {
    const bool systemKeys = HasStyleFlag(kStyleSysKeysAsCommands) &&
                            (message.message == WM_SYSKEYDOWN || message.message == WM_SYSCOMMAND);
    const bool systemCommands = HasStyleFlag(kStyleSysCommandsAsCommands) && message.message == WM_SYSCOMMAND;
    if (!systemKeys && !systemCommands) return;
    message.message = WM_COMMAND;
    message.wParam &= 0xFFFF;
    message.lParam = 0;
}

void Deliver(MSG& message) {
    if (IsUserInput(message.message)) gEvents.userInputFlag = true;
    if (message.message == WM_QUIT) EndProgramOnQuit();
    if (gWindows.accelerators && TranslateAcceleratorA(gWindows.currentWindow, gWindows.accelerators, &message)) {
        DispatchMessageA(&message);
        return;
    }
    if (IsDialogKey(message)) return;
    TurnSystemMessageIntoCommand(message);
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace

void PumpMessages() {
    CheckHelpKey();
    MSG message;
    bool delivered = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        Deliver(message);
        delivered = true;
    }
    gEvents.lastPumpDelivered = delivered;
    gEvents.lastPumpTime = PerformanceCounterNow();
}

// A look into an empty queue is a round trip to the window server: under an emulated server
// one costs a third of a millisecond, two thirds of a busy loop's time at every 21st statement.
// Spacing the looks by a few milliseconds keeps a program as responsive to a user and to other
// programs, and while messages keep coming every 21st statement looks again.
bool RegularPumpDue() {
    if (gEvents.lastPumpDelivered) return true;
    static const int64_t spacing = PerformanceFrequency() * kRegularPumpSpacingMs / 1000;
    return PerformanceCounterNow() - gEvents.lastPumpTime >= spacing;
}

}  // namespace tandel
