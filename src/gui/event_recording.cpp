// What the runtime's window procedures record, shared by the four of them.
#include "gui/event_recording.h"

#include <windows.h>

#include <cctype>

#include "expr/runtime_settings.h"
#include "gui/event_registers.h"
#include "gui/scroll_bar_steps.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

constexpr int32_t kDefaultMenuCommand = 32767;
constexpr int16_t kDefaultMenuItem = 255;
constexpr WORD kListBoxDoubleClick = 2;
constexpr int kFirstRuntimeTimer = 1;
constexpr int kWaitTimer = 2;
constexpr int32_t kLastCommonNotification = -10;
constexpr int32_t kTabSelChanging = -552;
constexpr int32_t kTabSelChange = -551;
constexpr int32_t kTabKeyDown = -550;
constexpr int32_t kClick = -2;        // NM_CLICK
constexpr int32_t kRightClick = -5;   // NM_RCLICK

// Mouse coordinates arrive as two 16-bit halves of lParam; casting each word to int16_t keeps
// negative positions, so a low word of 0xFFF6 gives -10 rather than 65526.
int16_t SignedLow(LPARAM value) { return int16_t(LOWORD(value)); }
int16_t SignedHigh(LPARAM value) { return int16_t(HIWORD(value)); }

void RecordPosition(LPARAM lParam) {
    gEvents.mouseX = SignedLow(lParam);
    gEvents.mouseY = SignedHigh(lParam);
}

void SetButtons(bool left, bool right) {
    gEvents.leftButton = left;
    gEvents.rightButton = right;
}

// Exactly one child register becomes 1 and the matching button register true, so a left click
// leaves childRight at 0 and rightButton false.
void RecordChildButton(bool left) {
    gEvents.childLeft = left ? 1 : 0;
    gEvents.childRight = left ? 0 : 1;
    SetButtons(left, !left);
}

// The two-char buffer holds only the first letter and its terminator. GetClassNameA returns 0 when
// it fails, as it does when nothing has the focus, and a zero length counts as no match.
bool FocusedClassBeginsWithS() {
    char name[2] = {};
    return GetClassNameA(GetFocus(), name, sizeof name) > 0 && std::toupper(uint8_t(name[0])) == 'S';
}

// With messageMode above 1 every code raises the flag. Otherwise only codes from -10 upward do,
// plus the three tab codes. Code 0 from a missing header is among them. A code such as -101 is
// still stored in notifyCode but leaves notifyFlag as it was.
bool NotifiesAlways(int32_t code) {
    return gSettings.messageMode > 1 || code >= kLastCommonNotification || code == kTabSelChanging ||
           code == kTabSelChange || code == kTabKeyDown;
}

}  // namespace

void RecordLastMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    gEvents.lastMessage = {window, message, wParam, lParam};
}

// Entries 1..count are scanned in order, so the first entry with a matching number supplies the
// result. An unmatched message records nothing and gives nullopt.
std::optional<LRESULT> QueueUserMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const UserMessageTable& table = gEvents.userMessages;
    for (int index = 1; index <= table.count; ++index) {
        if (table.entries[size_t(index)].message != int32_t(message)) continue;
        gEvents.lastUserMessageId = int32_t(message);
        gEvents.userMessageQueue.push_back({window, message, wParam, lParam});
        return table.entries[size_t(index)].result;
    }
    return std::nullopt;
}

void RecordTrayMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mouse moves over the tray icon are dropped, so they never overwrite the click message held
    // in trayMouseMessage.
    if (message != kTrayCallbackMessage || lParam == WM_MOUSEMOVE) return;
    gEvents.trayFlag = true;
    gEvents.trayIconId = int32_t(wParam);
    gEvents.trayMouseMessage = int32_t(lParam);
}

void RecordMouseMove(LPARAM lParam) { RecordPosition(lParam); }

void RecordButton(HWND window, UINT message, LPARAM lParam) {
    RecordPosition(lParam);
    switch (message) {
        case WM_LBUTTONDOWN: SetButtons(true, false); break;
        case WM_RBUTTONDOWN: SetButtons(false, true); break;
        // A release clears only its own register; the other button keeps whatever the last press
        // set.
        case WM_LBUTTONUP: gEvents.leftButton = false; break;
        case WM_RBUTTONUP: gEvents.rightButton = false; break;
    }
    // Every button message, up or down, moves the focus to the window. focusAtEvent takes that
    // window directly instead of asking GetFocus.
    SetFocus(window);
    gEvents.focusAtEvent = window;
}

void RecordParentNotify(WPARAM wParam, LPARAM lParam) {
    const WORD childMessage = LOWORD(wParam);
    gEvents.parentNotifyMessage = childMessage;
    // Only a child's left or right press touches the click and position registers; any other child
    // message is kept in parentNotifyMessage alone.
    if (childMessage != WM_LBUTTONDOWN && childMessage != WM_RBUTTONDOWN) return;
    RecordChildButton(childMessage == WM_LBUTTONDOWN);
    RecordPosition(lParam);
    // Unlike RecordButton, the focus is not moved here; the register takes whichever window holds
    // it now.
    gEvents.focusAtEvent = GetFocus();
}

void RecordDialogParentNotify(WPARAM wParam, LPARAM lParam) {
    const WORD childMessage = LOWORD(wParam);
    gEvents.parentNotifyMessage = childMessage;
    // A left press records only the position, and only when the focused window's class starts with
    // S. The button and child registers stay unchanged.
    if (childMessage == WM_LBUTTONDOWN) {
        if (FocusedClassBeginsWithS()) RecordPosition(lParam);
    } else if (childMessage == WM_RBUTTONDOWN) {
        SetFocus(nullptr);
        RecordChildButton(false);
        RecordPosition(lParam);
    }
}

void RecordNotify(HWND window, WPARAM wParam, LPARAM lParam) {
    // A null lParam gives code 0, which NotifiesAlways accepts, so the flag is still raised.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int32_t code = header ? int32_t(header->code) : 0;
    gEvents.notifyWindow = window;
    // wParam carries the sender's identifier, which GetDlgItem turns back into the control's
    // handle within window.
    gEvents.notifyControl = GetDlgItem(window, int(wParam));
    gEvents.notifyCode = code;
    // Only clicks and right clicks update notifyClickId, so it keeps the last clicked control
    // while other notifications pass.
    if (code == kClick || code == kRightClick) gEvents.notifyClickId = int32_t(wParam);
    if (NotifiesAlways(code)) gEvents.notifyFlag = true;
}

void RecordScroll(WPARAM wParam, LPARAM lParam) {
    gEvents.focusAtEvent = GetFocus();
    // lParam is the scroll bar control's handle. A window's own scroll bar sends 0, which skips
    // the move, but the click code is still pushed.
    if (lParam) MoveScrollBar(HWND(lParam), wParam);
    gEvents.keys.Push(kCodeClick);
}

void RecordTimer(WPARAM timerId) {
    // Only the runtime's timers 1 and 2 raise the flag; any other timer id is ignored.
    if (timerId == kFirstRuntimeTimer || timerId == kWaitTimer) gEvents.timerFlag = true;
}

void RecordSized() { gEvents.keys.Push(kCodeSized); }

void RecordFocus() { gEvents.focusAtEvent = GetFocus(); }

void RecordCommand(WPARAM wParam, LPARAM lParam) {
    if (!lParam) return RecordMenuCommand(wParam);
    // A list box double click reaches the program only as code 3 in the key queue and sets none of
    // the command registers.
    if (HIWORD(wParam) == kListBoxDoubleClick) return gEvents.keys.Push(kCodeDoubleClick);
    gEvents.commandFlag = true;
    // The identifier is stored negated, so control 5 reads as -5 while menu command 5 reads as 5.
    gEvents.menuItem = int16_t(-int32_t(LOWORD(wParam)));
    gEvents.commandControlId = LOWORD(wParam);
    gEvents.focusAtEvent = HWND(lParam);
}

void RecordMenuCommand(WPARAM wParam) {
    // A menu command has no mouse position or button, so those registers are zeroed.
    gEvents.mouseX = gEvents.mouseY = 0;
    SetButtons(false, false);
    const int32_t command = LOWORD(wParam);
    // Command 32767 is stored as 255; any other id is cut to 16 bits.
    gEvents.menuItem = command == kDefaultMenuCommand ? kDefaultMenuItem : int16_t(command);
}

void RecordCommandInMessageMode(WPARAM wParam) {
    if (gSettings.messageMode <= 0) return;
    gEvents.commandFlag = true;
    // Negating the whole wParam gives the same 16-bit value as negating its low word, since the
    // high word adds only multiples of 65536. Control 7 with notification 1 gives -7.
    gEvents.menuItem = int16_t(-int32_t(wParam));
    gEvents.commandControlId = LOWORD(wParam);
}

bool RecordDialogKey(WPARAM wParam, LPARAM lParam) {
    if (lParam) return false;
    if (wParam == IDOK) {
        gEvents.keys.Push(kCodeEnter);
        // After Enter the focus moves to the window that follows the focused one in z-order.
        SetFocus(GetWindow(GetFocus(), GW_HWNDNEXT));
        return true;
    }
    if (wParam == IDCANCEL) {
        SetFocus(nullptr);
        gEvents.keys.Push(kCodeEscape);
        return true;
    }
    return false;
}

void RecordDialogClick(LPARAM lParam) {
    SetFocus(HWND(lParam));
    gEvents.focusAtEvent = GetFocus();
    gEvents.keys.Push(kCodeClick);
}

void RecordControlNotification(WPARAM wParam) {
    // Notification codes other than 1 and 2 push nothing.
    if (HIWORD(wParam) == 1) gEvents.keys.Push(kCodeNotification1);
    if (HIWORD(wParam) == 2) gEvents.keys.Push(kCodeDoubleClick);
}

bool ConfirmClose(HWND window) {
    // An empty text skips the box entirely. Otherwise only the Yes button allows closing; a failed
    // MessageBoxA returns 0, which counts as No.
    if (gWindows.closeText.empty()) return true;
    return MessageBoxA(window, gWindows.closeText.c_str(), gWindows.closeCaption.c_str(),
                       MB_ICONQUESTION | MB_YESNO) == IDYES;
}

}  // namespace tandel
