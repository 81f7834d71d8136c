// What the runtime's window procedures record, shared by the four of them.
#pragma once

#include <windows.h>

#include <optional>

namespace tandel {

// The message a tray icon sends to its window.
inline constexpr UINT kTrayCallbackMessage = 0xFFFF;

// First for every message: the last-message registers.
void RecordLastMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A registered user message is queued; gives the result its table entry holds.
std::optional<LRESULT> QueueUserMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The tray icon's callback message other than a mouse move.
void RecordTrayMessage(UINT message, WPARAM wParam, LPARAM lParam);

void RecordMouseMove(LPARAM lParam);
// Button down or up in `window`, which also gets the focus.
void RecordButton(HWND window, UINT message, LPARAM lParam);
void RecordParentNotify(WPARAM wParam, LPARAM lParam);
// The dialog-style variant: a left click counts only over statics and scroll bars, a right
// click takes the focus away.
void RecordDialogParentNotify(WPARAM wParam, LPARAM lParam);
void RecordNotify(HWND window, WPARAM wParam, LPARAM lParam);
void RecordScroll(WPARAM wParam, LPARAM lParam);
void RecordTimer(WPARAM timerId);
// WM_SIZE: the program learns of it through the key queue.
void RecordSized();
void RecordFocus();

// WM_COMMAND as the main window takes it: from a control (lParam set) or a menu or accelerator.
void RecordCommand(WPARAM wParam, LPARAM lParam);
void RecordMenuCommand(WPARAM wParam);
// Every WM_COMMAND of a dialog-like window while MESSAGEMODE is above 0.
void RecordCommandInMessageMode(WPARAM wParam);
// The dialog manager's Enter and Escape (IDOK, IDCANCEL without a control); false for others.
bool RecordDialogKey(WPARAM wParam, LPARAM lParam);
// A control's click in a dialog-like window: it gets the focus and code 255 is pushed.
void RecordDialogClick(LPARAM lParam);
// Control notifications 1 and 2 (focus, double click) push codes 1 and 3.
void RecordControlNotification(WPARAM wParam);

// WM_CLOSE: true when the window may close (no confirmation text, or the user said Yes).
bool ConfirmClose(HWND window);

}  // namespace tandel
