// The statements that set what controls show: SETTEXT by the kind of control, SETCHECK and
// CLEARLIST.
#include "gui/control_statements.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "expr/integer_arguments.h"
#include "gui/create_arguments.h"
#include "gui/date_pickers.h"
#include "gui/handle_kind.h"
#include "gui/item_list.h"
#include "gui/tooltip_tools.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// The time picker of "TIMEEDIT" sets one of these; the date picker of "DATEEDIT" none.
constexpr LONG kPickerFormatBits = 0xF;
constexpr UINT kSetPartText = WM_USER + 1;  // SB_SETTEXT of a status window

// date or time text
void SetPickerText(TParStack& context, HWND picker) {
    std::string text;
    if (!ReadTextArgument(context, text, kToLineEnd)) return;
    if (GetWindowLongA(picker, GWL_STYLE) & kPickerFormatBits) {
        SetPickerTime(picker, text);
    } else {
        SetPickerDate(picker, text);
    }
    ShowWindow(picker, SW_SHOWNORMAL);
}

// item, text
void SetTreeItemText(TParStack& context, HWND tree) {
    int32_t item = 0;
    std::string text;
    if (!ReadIntegers(context, {&item}, ',') || !ReadTextArgument(context, text, kToLineEnd)) return;
    TVITEMA change{};
    change.mask = TVIF_TEXT;
    change.hItem = HandleOf<HTREEITEM>(item);
    change.pszText = text.data();
    SendMessageA(tree, TVM_SETITEMA, 0, LPARAM(&change));
}

// index, text
void SetTabText(TParStack& context, HWND tabs) {
    int32_t index = 0;
    std::string text;
    if (!ReadIntegers(context, {&index}, ',') || !ReadTextArgument(context, text, kToLineEnd)) return;
    TCITEMA change{};
    change.mask = TCIF_TEXT;
    change.pszText = text.data();
    SendMessageA(tabs, TCM_SETITEMA, WPARAM(index), LPARAM(&change));
}

// row, column, text
void SetGridText(TParStack& context, HWND grid) {
    int32_t row = 0, column = 0;
    std::string text;
    if (!ReadIntegers(context, {&row, &column}, ',') || !ReadTextArgument(context, text, kToLineEnd)) return;
    LVITEMA change{};
    change.iSubItem = column;
    change.pszText = text.data();
    SendMessageA(grid, LVM_SETITEMTEXTA, WPARAM(row), LPARAM(&change));
}

// tool window, tool id, text [, icon, title]
void SetTooltipText(TParStack& context, HWND tooltip) {
    int32_t window = 0, tool = 0, icon = 0;
    std::string text, title;
    if (!ReadIntegers(context, {&window, &tool}, ',')) return;
    const bool withTitle = AnotherArgumentFollows();
    if (!ReadTextArgument(context, text, withTitle ? ',' : kToLineEnd)) return;
    if (withTitle && !(ReadIntegers(context, {&icon}, ',') && ReadTextArgument(context, title, kToLineEnd))) return;
    TTTOOLINFOA info = WindowToolInfo(window, tool, text);
    SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, LPARAM(&info));
    SendMessageA(tooltip, TTM_SETTITLEA, WPARAM(icon), LPARAM(title.c_str()));
}

// [part,] text: with a part, the status window's text of that part, else the window text.
void SetWindowOrPartText(TParStack& context, HWND window) {
    std::string text;
    if (!AnotherArgumentFollows()) {
        if (ReadTextArgument(context, text, kToLineEnd)) SetWindowTextA(window, text.c_str());
        return;
    }
    int32_t part = 0;
    if (ReadIntegers(context, {&part}, ',') && ReadTextArgument(context, text, kToLineEnd))
        SendMessageA(window, kSetPartText, WPARAM(part), LPARAM(text.c_str()));
}

// Statement 0xFA: window, then what its kind needs.
void StmtSetText(TParStack& context) {
    int32_t window = 0;
    if (!ReadIntegers(context, {&window}, ',')) return;
    const HWND handle = HandleOf<HWND>(window);
    if (IsHandleKind(window, "SYSDATETIMEPICK32")) return SetPickerText(context, handle);
    if (IsHandleKind(window, "SYSTREEVIEW32")) return SetTreeItemText(context, handle);
    if (IsHandleKind(window, "SYSTABCONTROL32")) return SetTabText(context, handle);
    if (IsHandleKind(window, "SYSLISTVIEW32")) return SetGridText(context, handle);
    if (IsHandleKind(window, "TOOLTIPS_CLASS32")) return SetTooltipText(context, handle);
    SetWindowOrPartText(context, handle);
}

// Statement 0xFB: control, state.
void StmtSetCheck(TParStack& context) {
    int32_t control = 0, state = 0;
    if (ReadIntegers(context, {&control, &state}, kToLineEnd))
        SendMessageA(HandleOf<HWND>(control), BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Statement 0xDC: [control]; without one the runtime's item list.
void StmtClearList(TParStack& context) {
    if (gInterpreter.lineRest.empty()) return gItemList.Clear();
    int32_t control = 0;
    if (!ReadIntegers(context, {&control}, kToLineEnd)) return;
    const HWND handle = HandleOf<HWND>(control);
    if (IsHandleKind(control, "LISTBOX")) {
        SendMessageA(handle, LB_RESETCONTENT, 0, 0);
    } else if (IsHandleKind(control, "COMBOBOX")) {
        SendMessageA(handle, CB_RESETCONTENT, 0, 0);
    } else if (IsHandleKind(control, "SYSLISTVIEW32")) {
        SendMessageA(handle, LVM_DELETEALLITEMS, 0, 0);
    }
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::SetText, StmtSetText},
    {StatementToken::SetCheck, StmtSetCheck},
    {StatementToken::ClearList, StmtClearList},
};

}  // namespace

std::span<const StatementBinding> ControlStatementBindings() { return kBindings; }

}  // namespace tandel
