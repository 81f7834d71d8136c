// Acting on the runtime's controls as their user would.
#include "control_actions.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "control_reading.h"
#include "transcript.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

// A numeric choice is checked only against the item count, and a negative index becomes a huge
// size_t, so it fails too. A text choice takes the first item whose whole text is equal, so with
// duplicate texts the earlier one wins.
std::optional<int> ItemIndex(HWND control, const ItemChoice& step, RemoteBuffer& buffer) {
    const std::vector<std::string> items = ItemTexts(control, buffer);
    if (step.index) {
        if (size_t(*step.index) < items.size()) return *step.index;
        return std::nullopt;
    }
    const auto found = std::find(items.begin(), items.end(), step.text);
    if (found == items.end()) return std::nullopt;
    return int(found - items.begin());
}

// A control's notification through WM_COMMAND, as the list and combo boxes send theirs.
void NotifyCommand(HWND control, WORD code) {
    // The WM_COMMAND form a control sends itself: the control id and notification code packed in
    // wParam, and the control's handle in lParam.
    const WPARAM id = WPARAM(GetWindowLongW(control, GWL_ID));
    SendWithTimeout(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code), LPARAM(control));
}

// A common control's notification through WM_NOTIFY; the record lives in the runtime's memory.
template <class Record>
void NotifyParent(HWND control, UINT code, Record record, RemoteBuffer& buffer) {
    // Valid because every record passed here begins with an NMHDR: a bare NMHDR, or
    // NMITEMACTIVATE, whose first member is its header.
    NMHDR& header = reinterpret_cast<NMHDR&>(record);
    header.hwndFrom = control;
    header.idFrom = UINT_PTR(GetWindowLongW(control, GWL_ID));
    header.code = code;
    buffer.SendRecord(GetParent(control), WM_NOTIFY, header.idFrom, record);
}

void SelectInListBox(HWND list, int index, bool doubleClick) {
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    // A multiple- or extended-selection list box adds the item to its selection with LB_SETSEL
    // (wParam TRUE, lParam the index). A single-selection box moves its one selection with
    // LB_SETCURSEL.
    if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        SendWithTimeout(list, LB_SETSEL, TRUE, index);
    } else {
        SendWithTimeout(list, LB_SETCURSEL, WPARAM(index), 0);
    }
    // Selecting by message raises no notification, so the driver sends LBN_SELCHANGE itself. It
    // does so only when the box has LBS_NOTIFY, because a box without that style never notifies
    // its parent.
    if (!(style & LBS_NOTIFY)) return;
    NotifyCommand(list, LBN_SELCHANGE);
    if (doubleClick) NotifyCommand(list, LBN_DBLCLK);
}

void SelectInComboBox(HWND box, int index, bool doubleClick) {
    // CB_SETCURSEL does not notify either, so CBN_SELCHANGE is always sent in its place.
    SendWithTimeout(box, CB_SETCURSEL, WPARAM(index), 0);
    NotifyCommand(box, CBN_SELCHANGE);
    if (doubleClick) NotifyCommand(box, CBN_DBLCLK);
}

// The list view reports the change of state itself.
void SelectInListView(HWND view, int index, bool doubleClick, RemoteBuffer& buffer) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    buffer.SendRecord(view, LVM_SETITEMSTATE, WPARAM(index), state);
    if (!doubleClick) return;
    NMITEMACTIVATE activation{};
    activation.iItem = index;
    NotifyParent(view, NM_DBLCLK, activation, buffer);
}

void SelectInTabControl(HWND tabs, int index, RemoteBuffer& buffer) {
    // TCM_SETCURSEL sends neither tab notification, so both are sent around it, in the order a
    // click produces them. The answer to TCN_SELCHANGING is not consulted.
    NotifyParent(tabs, TCN_SELCHANGING, NMHDR{}, buffer);
    SendWithTimeout(tabs, TCM_SETCURSEL, WPARAM(index), 0);
    NotifyParent(tabs, TCN_SELCHANGE, NMHDR{}, buffer);
}

// The item's rectangle in the control's client area, while the item is shown.
std::optional<RECT> ItemRect(HWND control, int index, RemoteBuffer& buffer) {
    RECT rect{};
    LRESULT shown = FALSE;
    if (IsClass(control, WC_LISTVIEWA)) {
        // LVIR_LABEL in left asks for the label's rectangle rather than the whole row's.
        rect.left = LVIR_LABEL;
        shown = buffer.SendRecord(control, LVM_GETITEMRECT, WPARAM(index), rect);
    } else if (IsClass(control, WC_TABCONTROLA)) {
        shown = buffer.SendRecord(control, TCM_GETITEMRECT, WPARAM(index), rect);
    } else if (IsClass(control, WC_TREEVIEWA)) {
        const std::vector<HTREEITEM> items = TreeItems(control);
        if (size_t(index) >= items.size()) return std::nullopt;
        std::memcpy(&rect, &items[size_t(index)], sizeof(HTREEITEM));  // the item goes in the rectangle's place
        // wParam TRUE asks for the rectangle of the item's text only. The message returns FALSE
        // for an item scrolled out of view or under a collapsed parent.
        shown = buffer.SendRecord(control, TVM_GETITEMRECT, TRUE, rect);
    }
    if (!shown) return std::nullopt;
    return rect;
}

}  // namespace

std::optional<POINT> ItemMiddle(HWND control, const ItemChoice& item, RemoteBuffer& buffer) {
    const std::optional<int> index = ItemIndex(control, item, buffer);
    if (!index) return std::nullopt;
    const std::optional<RECT> rect = ItemRect(control, *index, buffer);
    if (!rect) return std::nullopt;
    // For example, a rectangle from 10 to 50 across and 4 to 20 down gives the point (30, 12).
    return POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
}

void SetControlText(HWND control, const std::string& utf8) {
    // WM_SETTEXT is carried between processes by the system, so a local wide string is enough.
    const std::wstring text = WideFromUtf8(utf8);
    SendWithTimeout(control, WM_SETTEXT, 0, LPARAM(text.c_str()));
}

void PressButton(HWND button) { SendWithTimeout(button, BM_CLICK, 0, 0); }

bool SelectItem(HWND control, const SelectStep& step, RemoteBuffer& buffer) {
    const std::optional<int> index = ItemIndex(control, step, buffer);
    if (!index) return false;
    if (IsClass(control, "ListBox")) {
        SelectInListBox(control, *index, step.doubleClick);
    } else if (IsClass(control, "ComboBox")) {
        SelectInComboBox(control, *index, step.doubleClick);
    } else if (IsClass(control, WC_LISTVIEWA)) {
        SelectInListView(control, *index, step.doubleClick, buffer);
    } else {
        SelectInTabControl(control, *index, buffer);
    }
    return true;
}

}  // namespace tandel::testdriver
