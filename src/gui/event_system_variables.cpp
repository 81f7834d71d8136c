// The system variables that read the main window's state and the event registers.
#include "gui/event_system_variables.h"

#include <windows.h>

#include <utility>

#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/window_procedures.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// Handles and procedure addresses are handed to the program as 32-bit integers, keeping the low 32
// bits of the address.
int32_t HandleValue(const void* handle) { return int32_t(reinterpret_cast<uintptr_t>(handle)); }
template <class Procedure>
int32_t AddressValue(Procedure procedure) {
    return int32_t(reinterpret_cast<uintptr_t>(procedure));
}
// Only resultInt is written; unlike GiveIntegerResult, neither resultType nor the text is touched.
void Give(int32_t value) { gResult.resultInt = value; }

// Left wins when both are down: both pressed gives 1, right alone 2, neither 0.
int32_t ButtonsValue() { return gEvents.leftButton ? 1 : gEvents.rightButton ? 2 : 0; }

// The rectangle is fetched anew on each read, so the four edge variables can come from different
// moments if the window moves between reads.
RECT CurrentWindowRect() {
    RECT rect{};
    GetWindowRect(gWindows.currentWindow, &rect);
    return rect;
}

int32_t FocusValue() {
    const int32_t focus = HandleValue(GetFocus());
    // A pending help request is shown by negating the handle: focus 4660 reads as -4660.
    return gEvents.helpFlag ? -focus : focus;
}

// Reading the button, flag and input registers clears them, so each event is seen once.
void ReadMouseButtons() {
    Give(ButtonsValue());
    // Both buttons are cleared after the read, so a second read before the next press gives 0.
    // MouseButtonsKept gives the same value without clearing.
    gEvents.leftButton = gEvents.rightButton = false;
}
// std::exchange hands back the old flag and leaves false behind, so each raise is reported once.
void ReadUserInput() { Give(std::exchange(gEvents.userInputFlag, false)); }
void ReadTimerFlag() { Give(std::exchange(gEvents.timerFlag, false)); }
void ReadPaintFlag() { Give(std::exchange(gEvents.paintFlag, false)); }
void ReadNotifyFlag() { Give(std::exchange(gEvents.notifyFlag, false)); }

void ReadMessageWaiting() {
    MSG message;
    // PM_NOREMOVE only looks at the queue head and leaves the message there. With nothing waiting
    // the result is 0, and the last-message and wait registers keep their values.
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) return Give(0);
    gEvents.lastMessage = {message.hwnd, message.message, message.wParam, message.lParam};
    gEvents.waitMessage = int32_t(message.message);
    Give(1);
}

void ReadUserMessageId() {
    const int32_t id = int32_t(gEvents.userMessage.message);
    // When the current user message number is 0, the id of the last queued one is given instead.
    Give(id ? id : gEvents.lastUserMessageId);
}

// The style value and its extra flag bits are combined by OR into one integer.
int32_t StyleSettingValue() { return int32_t(gWindows.style) | gWindows.styleFlags; }

// Only MouseButtons, UserInput, TimerFlag, PaintFlag and NotifyFlag clear registers when read.
// MessageWaiting overwrites the last-message and wait registers. Every other entry only reads.
constexpr SystemVariableBinding kBindings[] = {
    {SystemVariableToken::UserMessageWindow, [] { Give(HandleValue(gEvents.userMessage.window)); }},
    {SystemVariableToken::ParentNotifyMessage, [] { Give(gEvents.parentNotifyMessage); }},
    {SystemVariableToken::MouseX, [] { Give(gEvents.mouseX); }},
    {SystemVariableToken::MouseY, [] { Give(gEvents.mouseY); }},
    {SystemVariableToken::MouseButtons, ReadMouseButtons},
    {SystemVariableToken::MenuItem, [] { Give(gEvents.menuItem); }},
    {SystemVariableToken::KeyResult, [] { Give(gEvents.keyResult); }},
    {SystemVariableToken::LastKeyDown, [] { Give(gEvents.lastKeyDown); }},
    {SystemVariableToken::CurrentWindow, [] { Give(HandleValue(gWindows.currentWindow)); }},
    {SystemVariableToken::WindowTop, [] { Give(CurrentWindowRect().top); }},
    {SystemVariableToken::WindowBottom, [] { Give(CurrentWindowRect().bottom); }},
    {SystemVariableToken::WindowLeft, [] { Give(CurrentWindowRect().left); }},
    {SystemVariableToken::WindowRight, [] { Give(CurrentWindowRect().right); }},
    {SystemVariableToken::FocusWindow, [] { Give(FocusValue()); }},
    {SystemVariableToken::UserInput, ReadUserInput},
    {SystemVariableToken::MouseButtonsKept, [] { Give(ButtonsValue()); }},
    {SystemVariableToken::MessageWaiting, ReadMessageWaiting},
    {SystemVariableToken::LastMessageWindow, [] { Give(HandleValue(gEvents.lastMessage.window)); }},
    {SystemVariableToken::LastMessage, [] { Give(int32_t(gEvents.lastMessage.message)); }},
    {SystemVariableToken::LastMessageWParam, [] { Give(int32_t(gEvents.lastMessage.wParam)); }},
    {SystemVariableToken::LastMessageLParam, [] { Give(int32_t(gEvents.lastMessage.lParam)); }},
    {SystemVariableToken::DdePartner, [] { Give(HandleValue(gEvents.ddePartner)); }},
    {SystemVariableToken::TimerFlag, ReadTimerFlag},
    {SystemVariableToken::PaintFlag, ReadPaintFlag},
    {SystemVariableToken::WaitMessage, [] { Give(gEvents.waitMessage); }},
    {SystemVariableToken::NotifyFlag, ReadNotifyFlag},
    {SystemVariableToken::NotifyCode, [] { Give(gEvents.notifyCode); }},
    {SystemVariableToken::NotifyControl, [] { Give(HandleValue(gEvents.notifyControl)); }},
    {SystemVariableToken::UserMessageId, ReadUserMessageId},
    {SystemVariableToken::UserMessageLParam, [] { Give(int32_t(gEvents.userMessage.lParam)); }},
    {SystemVariableToken::UserMessageWParam, [] { Give(int32_t(gEvents.userMessage.wParam)); }},
    {SystemVariableToken::MainWindowProcedure, [] { Give(AddressValue(MainWindowProcedure)); }},
    {SystemVariableToken::DialogStyleProcedure, [] { Give(AddressValue(DialogStyleMainWindowProcedure)); }},
    {SystemVariableToken::TemplateDialogProcedure, [] { Give(AddressValue(TemplateDialogProcedure)); }},
    {SystemVariableToken::DialogWindowProcedure, [] { Give(AddressValue(DialogWindowProcedure)); }},
    {SystemVariableToken::CommandControlId, [] { Give(gEvents.commandControlId); }},
    {SystemVariableToken::WaitFocus, [] { Give(gEvents.waitFocus); }},
    {SystemVariableToken::WindowStyleSetting, [] { Give(StyleSettingValue()); }},
};

}  // namespace

std::span<const SystemVariableBinding> EventSystemVariables() { return kBindings; }

}  // namespace tandel
