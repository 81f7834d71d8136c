// The window of a record dialog: the empty dialog "LDIALOG" placed and named, its controls with
// ids from 1000, and the local loop that waits for its events.
#include "db/record_dialog_window.h"

#include <utility>

#include "expr/runtime_settings.h"
#include "gui/event_registers.h"
#include "gui/message_pump.h"
#include "gui/window_procedures.h"
#include "gui/window_registers.h"

namespace tandel {

namespace {

// The name of the dialog resource that CreateDialogParamA builds; the controls are all added
// afterwards.
constexpr char kEmptyDialogTemplate[] = "LDIALOG";

// The main window stays enabled: the dialog is modal to the program, which waits for it here.
HWND DialogOwner() { return gWindows.exists ? gWindows.createdMainWindow : nullptr; }

}  // namespace

std::string WindowText(HWND window) {
    // The buffer gets one more byte than the text length for GetWindowTextA's terminating zero.
    // The resize then keeps only the copied characters, so a failed call leaves an empty text.
    std::string text(size_t(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

// std::exchange puts the dialog's value into the setting and keeps the previous one in the member,
// in one step, for the destructor to write back.
RecordDialogSettings::RecordDialogSettings()
    : autoPaint_(std::exchange(gSettings.autoPaint, 2)), messageMode_(std::exchange(gSettings.messageMode, 0)) {}

RecordDialogSettings::~RecordDialogSettings() {
    gSettings.autoPaint = autoPaint_;
    gSettings.messageMode = messageMode_;
}

// The previous registers are taken before the dialog is created, so the destructor restores the
// right values even when creation fails.
RecordDialogWindow::RecordDialogWindow(const std::string& caption, int x, int y, int width, int height)
    : previousCurrentWindow_(gWindows.currentWindow), previousWaitingDialog_(gWindows.waitingDialog) {
    dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), kEmptyDialogTemplate, DialogOwner(),
                                 TemplateDialogProcedure, 0);
    // On failure the registers stay untouched and Handle() is null; EditDialog::Run checks for
    // that before building.
    if (!dialog_) return;
    SetWindowTextA(dialog_, caption.c_str());
    SetWindowPos(dialog_, nullptr, x, y, width, height, SWP_NOZORDER);
    // The runtime's message boxes (hint 617, warnings) belong to the dialog while it runs.
    gWindows.currentWindow = dialog_;
    gWindows.waitingDialog = dialog_;
}

RecordDialogWindow::~RecordDialogWindow() {
    gWindows.currentWindow = previousCurrentWindow_;
    gWindows.waitingDialog = previousWaitingDialog_;
    // The dialog may already be gone when the user closed it, so it is destroyed only while it is
    // still a window.
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    // The register is cleared if it still names this dialog, so that no destroyed handle stays in
    // it.
    if (gWindows.dialogWindow == dialog_) gWindows.dialogWindow = nullptr;
}

int RecordDialogWindow::ClientWidth() const {
    RECT client{};
    GetClientRect(dialog_, &client);
    // GetClientRect always gives a left of 0, so right is the client width.
    return client.right;
}

HWND RecordDialogWindow::Add(const char* className, const std::string& text, DWORD style, int x, int y, int width,
                             int height) {
    // Each control takes nextId_ and moves it on, giving 1000, 1001 and so on in the order of the
    // calls. Each is then given the dialog's font.
    const HWND control = CreateWindowExA(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width,
                                         height, dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++)),
                                         GetModuleHandleA(nullptr), nullptr);
    if (control) SendMessageA(control, WM_SETFONT, SendMessageA(dialog_, WM_GETFONT, 0, 0), FALSE);
    return control;
}

HWND RecordDialogWindow::AddButton(const std::string& text, int x, int y, int width, int height) {
    return Add("BUTTON", text, BS_PUSHBUTTON | WS_TABSTOP, x, y, width, height);
}

HWND RecordDialogWindow::AddCheckBox(int x, int y) { return Add("BUTTON", "", BS_AUTOCHECKBOX, x, y, 14, 14); }

HWND RecordDialogWindow::AddScrollBar(int x, int y, int width, int height) {
    scrollBar_ = Add("SCROLLBAR", "", SBS_VERT, x, y, width, height);
    return scrollBar_;
}

void RecordDialogWindow::SetDefaultButton(HWND button) {
    // BM_SETSTYLE only draws the button as the default; DM_SETDEFID tells the dialog which id
    // Enter chooses.
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessageA(dialog_, DM_SETDEFID, WPARAM(GetDlgCtrlID(button)), 0);
}

DialogEvent RecordDialogWindow::WaitForEvent() {
    // The position at entry is the reference point, so only a move during this wait is reported as
    // Scroll.
    if (scrollBar_) scrollPosition_ = GetScrollPos(scrollBar_, SB_CTL);
    while (true) {
        if (!dialog_ || !IsWindow(dialog_)) return {DialogEvent::Kind::Close};
        // Only a command whose focus control is a child of this dialog is taken and cleared; a
        // command flag meant for another window stays set.
        if (gEvents.commandFlag && gEvents.focusAtEvent && GetParent(gEvents.focusAtEvent) == dialog_) {
            gEvents.commandFlag = false;
            return {DialogEvent::Kind::Command, gEvents.focusAtEvent};
        }
        // The key queue is drained; keys other than Enter and Escape are discarded.
        while (!gEvents.keys.Empty()) {
            switch (gEvents.keys.TakeFirst()) {
                case kCodeEnter: return {DialogEvent::Kind::Enter};
                case kCodeEscape: return {DialogEvent::Kind::Close};
                default: break;
            }
        }
        if (scrollBar_ && GetScrollPos(scrollBar_, SB_CTL) != scrollPosition_) {
            return {DialogEvent::Kind::Scroll, nullptr, GetScrollPos(scrollBar_, SB_CTL)};
        }
        // Sleeping a millisecond between rounds keeps the loop from spinning at full speed while
        // nothing happens.
        Sleep(1);
        PumpMessages();
    }
}

}  // namespace tandel
