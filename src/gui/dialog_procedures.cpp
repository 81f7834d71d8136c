// The procedures of dialog windows: class "DIALOG" and dialogs made from templates.
#include <windows.h>

#include <optional>

#include "expr/runtime_settings.h"
#include "gui/event_recording.h"
#include "gui/event_registers.h"
#include "gui/owner_drawn_menus.h"
#include "gui/tooltip_relay.h"
#include "gui/window_procedures.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// The two procedures share the recording code; the variant picks the steps that differ: only a
// template dialog also records a button command, and only the DIALOG class records size changes
// and asks before closing.
enum class Variant { DialogClass, Template };

// A zero notification code (a button click or a menu pick) goes to the click record; a nonzero
// code with no control handle (an accelerator) counts as a menu command; any other code is a
// control notification.
void Command(Variant variant, WPARAM wParam, LPARAM lParam) {
    RecordCommandInMessageMode(wParam);
    // A command that RecordDialogKey takes ends here, before any click or notification is
    // recorded.
    if (RecordDialogKey(wParam, lParam)) return;
    if (HIWORD(wParam) == 0) {
        RecordDialogClick(lParam);
        if (variant == Variant::Template) RecordCommand(wParam, lParam);
        return;
    }
    if (!lParam) return RecordMenuCommand(wParam);
    RecordControlNotification(wParam);
}

// True when the message is handled and needs nothing from the dialog manager.
bool Record(Variant variant, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            // The paint flag is set only while AUTOPAINT is below 2, and the message always goes
            // on to the dialog manager so the window is still painted.
            if (gSettings.autoPaint < 2) gEvents.paintFlag = true;
            return false;
        case WM_SETFOCUS: RecordFocus(); return false;
        case WM_NOTIFY: RecordNotify(window, wParam, lParam); return true;
        // For the owner-drawn menu messages the handlers' own answers decide whether the dialog
        // manager is bypassed.
        case WM_MEASUREITEM: return MeasureOwnerDrawnMenuItem(window, lParam);
        case WM_DRAWITEM: return DrawOwnerDrawnMenuItem(lParam);
        case WM_TIMER: RecordTimer(wParam); return true;
        case WM_HSCROLL:
        case WM_VSCROLL: RecordScroll(wParam, lParam); return true;
        case WM_MOUSEMOVE: RecordMouseMove(lParam); return true;
        case WM_PARENTNOTIFY: RecordDialogParentNotify(wParam, lParam); return true;
        case WM_COMMAND: Command(variant, wParam, lParam); return true;
        case WM_SIZE:
            if (variant == Variant::DialogClass) RecordSized();
            return false;
        // For the DIALOG class a refused ConfirmClose counts as handled, so DefDlgProcA never
        // closes the window; template dialogs always pass the close on.
        case WM_CLOSE: return variant == Variant::DialogClass && !ConfirmClose(window);
    }
    return false;
}

// The steps every dialog message takes first; a registered user message gives its result.
std::optional<LRESULT> Common(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RelayMouseToTooltips(window, message, wParam, lParam);
    // Set on every message, so it names the dialog that received a message most recently.
    gWindows.dialogWindow = window;
    RecordLastMessage(window, message, wParam, lParam);
    const auto userResult = QueueUserMessage(window, message, wParam, lParam);
    // The tray message is recorded even when a user message already has a result, because the
    // early return follows it.
    RecordTrayMessage(message, wParam, lParam);
    if (userResult) return userResult;
    // The tray callback is answered with 0 and kept from Record and the dialog manager.
    if (message == kTrayCallbackMessage) return 0;
    return std::nullopt;
}

}  // namespace

LRESULT CALLBACK DialogWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto result = Common(window, message, wParam, lParam)) return *result;
    // A handled message returns 0 without reaching DefDlgProcA.
    if (Record(Variant::DialogClass, window, message, wParam, lParam)) return 0;
    return DefDlgProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK TemplateDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The optional is tested, not its value, so even a user result of 0 ends here; the dialog
    // procedure then returns FALSE and the user result is not passed back.
    if (Common(window, message, wParam, lParam)) return 0;
    const bool handled = Record(Variant::Template, window, message, wParam, lParam);
    // The dialog manager reads only the owner-drawn menu answers; everything else stays its own.
    return handled && (message == WM_MEASUREITEM || message == WM_DRAWITEM);
}

}  // namespace tandel
