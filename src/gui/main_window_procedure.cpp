// The procedures of class "FENSTER": the main window's and its dialog-style variant.
#include <windows.h>
#include <dde.h>

#include "expr/runtime_settings.h"
#include "gui/console_window_events.h"
#include "gui/display_surface.h"
#include "gui/event_recording.h"
#include "gui/event_registers.h"
#include "gui/owner_drawn_menus.h"
#include "gui/tooltip_relay.h"
#include "gui/window_procedures.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// One body serves both procedures. The variant chooses the default procedure and how WM_COMMAND
// and WM_PARENTNOTIFY are recorded.
enum class Variant { Main, DialogStyle };

LRESULT DefaultProcedure(Variant variant, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return variant == Variant::DialogStyle ? DefDlgProcA(window, message, wParam, lParam)
                                           : DefWindowProcA(window, message, wParam, lParam);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint are always paired, so the update region is validated even when
    // nothing is copied.
    BeginPaint(window, &paint);
    // With autoPaint at zero or below, nothing is drawn here and the paint flag is raised instead.
    if (gSettings.autoPaint <= 0) {
        gEvents.paintFlag = true;
    } else if (gWindows.memoryDC && gWindows.screenDC) {
        // The whole memory surface is copied, not just the invalid part. This is skipped while
        // either drawing context is null.
        BitBlt(gWindows.screenDC, 0, 0, gWindows.displayWidth, gWindows.displayHeight, gWindows.memoryDC, 0, 0,
               SRCCOPY);
    }
    EndPaint(window, &paint);
}

// Further "FENSTER" windows share this procedure; only the main window's own creation and end
// touch the console and the drawing contexts.
void Created() {
    // WM_CREATE arrives inside CreateWindowExA, before EnsureMainWindow stores the handle. Setting
    // exists here is what makes EnsureMainWindow return early afterwards.
    if (gWindows.exists) return;
    gWindows.exists = true;
    ConsoleWindowCreated();
}

void Destroyed(HWND window) {
    // Other windows of the class end without touching the surface, the console or the message
    // loop.
    if (window != gWindows.createdMainWindow) return;
    ReleaseDisplaySurface();
    ConsoleWindowDestroyed();
    // PumpMessages ends the program via EndProgramOnQuit when this WM_QUIT comes off the queue.
    PostQuitMessage(0);
    // exists is cleared so that the shutdown step does not destroy the window a second time.
    gWindows.exists = false;
}

void Sized(LPARAM lParam) {
    // The low word of lParam is the new client width and the high word is the height.
    ConsoleWindowSized(LOWORD(lParam), HIWORD(lParam));
    RecordSized();
}

void DialogStyleCommand(WPARAM wParam, LPARAM lParam) {
    // The steps run in order. A key consumed by RecordDialogKey stops here, and a zero lParam
    // means the command came from a menu or accelerator rather than a control.
    RecordCommandInMessageMode(wParam);
    if (RecordDialogKey(wParam, lParam)) return;
    if (!lParam) return RecordMenuCommand(wParam);
    // Notification code 0 is recorded as both a click and a command. Codes 1 and 2 go to
    // RecordControlNotification, and any other code is dropped.
    switch (HIWORD(wParam)) {
        case 0:
            RecordDialogClick(lParam);
            RecordCommand(wParam, lParam);
            break;
        case 1:
        case 2: RecordControlNotification(wParam); break;
    }
}

// Handled messages return 0. The rest fall through to the default procedure.
LRESULT Dispatch(Variant variant, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: Created(); return 0;
        case WM_DESTROY: Destroyed(window); return 0;
        case WM_MOVE: return 0;
        case WM_SIZE: Sized(lParam); return 0;
        case WM_SETFOCUS:
            RecordFocus();
            ConsoleFocusChanged(true);
            return 0;
        case WM_KILLFOCUS: ConsoleFocusChanged(false); return 0;
        case WM_PAINT: Paint(window); return 0;
        case WM_CLOSE:
            // A refusal returns 0 so the window stays open. Only on consent does the default
            // procedure get WM_CLOSE.
            if (!ConfirmClose(window)) return 0;
            break;
        case WM_GETMINMAXINFO: MeasureConsoleFonts(); return 0;
        case WM_NOTIFY: RecordNotify(window, wParam, lParam); return 0;
        case WM_MEASUREITEM:
            // Items not in the owner-draw table fall through to the default procedure.
            if (MeasureOwnerDrawnMenuItem(window, lParam)) return TRUE;
            break;
        case WM_DRAWITEM:
            if (DrawOwnerDrawnMenuItem(lParam)) return TRUE;
            break;
        // Only the low byte of the key code or character is kept.
        case WM_KEYDOWN: gEvents.lastKeyDown = uint8_t(wParam); return 0;
        case WM_CHAR: gEvents.keys.Push(uint8_t(wParam)); return 0;
        case WM_COMMAND:
            if (variant == Variant::DialogStyle) DialogStyleCommand(wParam, lParam);
            else RecordCommand(wParam, lParam);
            return 0;
        case WM_TIMER: RecordTimer(wParam); return 0;
        case WM_HSCROLL:
        case WM_VSCROLL: RecordScroll(wParam, lParam); return 0;
        case WM_MOUSEMOVE: RecordMouseMove(lParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: RecordButton(window, message, lParam); return 0;
        case WM_PARENTNOTIFY:
            if (variant == Variant::DialogStyle) RecordDialogParentNotify(wParam, lParam);
            else RecordParentNotify(wParam, lParam);
            return 0;
        // For WM_DDE_ACK, wParam is the window handle of the answering partner.
        case WM_DDE_ACK: gEvents.ddePartner = HWND(wParam); return 0;
    }
    return DefaultProcedure(variant, window, message, wParam, lParam);
}

LRESULT Procedure(Variant variant, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RelayMouseToTooltips(window, message, wParam, lParam);
    // currentWindow is updated on every message, so code that works on the current window acts on
    // the window that received the last message.
    gWindows.currentWindow = window;
    RecordLastMessage(window, message, wParam, lParam);
    // A result from a queued user message overrides all further handling. The tray message is
    // still recorded first, before that result is returned.
    const auto userResult = QueueUserMessage(window, message, wParam, lParam);
    RecordTrayMessage(message, wParam, lParam);
    if (userResult) return *userResult;
    // The tray callback message is consumed here and never reaches Dispatch or the default
    // procedure.
    if (message == kTrayCallbackMessage) return 0;
    return Dispatch(variant, window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Procedure(Variant::Main, window, message, wParam, lParam);
}

LRESULT CALLBACK DialogStyleMainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Procedure(Variant::DialogStyle, window, message, wParam, lParam);
}

}  // namespace tandel
