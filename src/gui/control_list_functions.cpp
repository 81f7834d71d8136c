// The functions that fill and read list boxes, combo boxes and list views alike, and copy
// between them (or an edit) and the item list. Control 0 stands for the item list where a
// function accepts it.
#include "gui/control_list_functions.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/handle_kind.h"
#include "gui/item_list.h"
#include "gui/list_view_rows.h"
#include "gui/message_pump.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Raised by the item text function for a negative list view row.
constexpr int32_t kInvalidFunctionValue = 200;
// Raised whenever a control's kind does not suit the function it is passed to.
constexpr int32_t kWrongWindowObject = 280;
// Fits in the WORD that EM_GETLINE reads its size from, and also caps the box entries that
// ControlLines copies.
constexpr size_t kLineCapacity = 32767;

// Other covers every handle that is not 0 and not one of the four window classes checked.
enum class ListKind { ItemList, ListBox, ComboBox, ListView, Edit, Other };

// Control 0 is decided first, so it never reaches IsHandleKind.
ListKind KindOf(int32_t control) {
    if (control == 0) return ListKind::ItemList;
    if (IsHandleKind(control, "LISTBOX")) return ListKind::ListBox;
    if (IsHandleKind(control, "COMBOBOX")) return ListKind::ComboBox;
    if (IsHandleKind(control, "SYSLISTVIEW32")) return ListKind::ListView;
    if (IsHandleKind(control, "EDIT")) return ListKind::Edit;
    return ListKind::Other;
}

// The messages that differ between list boxes and combo boxes only by name.
struct BoxMessages {
    UINT add, insert, remove, count, textLength, text, select;
};
// Both tables list the messages in the same order, so one code path serves list boxes and combo
// boxes.
constexpr BoxMessages kListBox{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_SELECTSTRING};
constexpr BoxMessages kComboBox{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_SELECTSTRING};

// Null for every kind but list box and combo box; callers dereference it only after excluding the
// other kinds.
const BoxMessages* BoxMessagesOf(ListKind kind) {
    if (kind == ListKind::ListBox) return &kListBox;
    if (kind == ListKind::ComboBox) return &kComboBox;
    return nullptr;
}

// Error results such as LB_ERR (−1) pass through unchanged, so −1 reaches the program as the
// result.
int32_t Send(int32_t control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return int32_t(SendMessageA(HandleOf<HWND>(control), message, wParam, lParam));
}

HWND WindowOf(int32_t control) { return HandleOf<HWND>(control); }

void RaiseWrongKind() { RaiseError(kWrongWindowObject); }

// The text is sized by the box itself: the text messages take no buffer size.
std::string BoxEntryText(int32_t control, const BoxMessages& box, int32_t index) {
    // A bad index gives LB_ERR and an empty string; the buffer has one extra byte for the
    // terminator.
    const int32_t length = Send(control, box.textLength, WPARAM(index));
    if (length < 0) return {};
    std::vector<char> buffer(size_t(length) + 1, '\0');
    const int32_t copied = Send(control, box.text, WPARAM(index), LPARAM(buffer.data()));
    if (copied < 0) return {};
    // The copied length is capped at the measured one, so the string never reads past the sized
    // buffer.
    return std::string(buffer.data(), size_t(std::min(copied, length)));
}

// Appending lets a sorted box place the entry; inserting puts it at the index.
int32_t AppendToControl(int32_t control, ListKind kind, const std::string& text) {
    // Only list views, list boxes and combo boxes reach here; a list view gets row −1.
    if (kind == ListKind::ListView) return InsertListViewRow(WindowOf(control), -1, text);
    return Send(control, BoxMessagesOf(kind)->add, 0, LPARAM(text.c_str()));
}

int32_t InsertIntoControl(int32_t control, ListKind kind, int32_t index, const std::string& text) {
    if (kind == ListKind::ListView) return InsertListViewRow(WindowOf(control), index, text);
    return Send(control, BoxMessagesOf(kind)->insert, WPARAM(index), LPARAM(text.c_str()));
}

bool IsFillable(ListKind kind) { return kind == ListKind::ListBox || kind == ListKind::ComboBox || kind == ListKind::ListView; }

// control, text
void FuncAddItem(const TParStack& context, bool& handled) {
    // Marked handled before reading, so a failed argument still counts as this function's call,
    // with no result given.
    handled = true;
    int32_t control = 0;
    std::string text;
    if (!ReadInteger(context, control) || !ReadText(context, text)) return;
    const ListKind kind = KindOf(control);
    if (!IsFillable(kind)) return RaiseWrongKind();
    GiveIntegerResult(AppendToControl(control, kind, text));
}

// control, index, text
void FuncInsertItem(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0, index = 0;
    std::string text;
    if (!ReadInteger(context, control) || !ReadInteger(context, index) || !ReadText(context, text)) return;
    const ListKind kind = KindOf(control);
    if (!IsFillable(kind)) return RaiseWrongKind();
    GiveIntegerResult(InsertIntoControl(control, kind, index, text));
}

// −1 when the item list refuses the index, else the count left after deleting.
int32_t DeleteFromItemList(int32_t index) {
    if (!gItemList.Delete(index)) return -1;
    return int32_t(gItemList.Count());
}

// control, index: the remaining count.
void FuncDeleteItem(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0, index = 0;
    if (!ReadIntegers(context, {&control, &index}, ')')) return;
    const ListKind kind = KindOf(control);
    if (kind == ListKind::ItemList) return GiveIntegerResult(DeleteFromItemList(index));
    if (kind == ListKind::ListView) {
        // LVM_DELETEITEM returns FALSE on failure, which gives −1.
        if (!SendMessageA(WindowOf(control), LVM_DELETEITEM, WPARAM(index), 0)) return GiveIntegerResult(-1);
        return GiveIntegerResult(ListViewRowCount(WindowOf(control)));
    }
    // The box messages give the remaining count themselves, or their error value.
    if (const BoxMessages* box = BoxMessagesOf(kind)) return GiveIntegerResult(Send(control, box->remove, WPARAM(index)));
    RaiseWrongKind();
}

// control
void FuncItemCount(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    if (!ReadIntegers(context, {&control}, ')')) return;
    const ListKind kind = KindOf(control);
    if (kind == ListKind::ItemList) return GiveIntegerResult(int32_t(gItemList.Count()));
    if (kind == ListKind::ListView) return GiveIntegerResult(ListViewRowCount(WindowOf(control)));
    if (const BoxMessages* box = BoxMessagesOf(kind)) return GiveIntegerResult(Send(control, box->count));
    // Tree views and image lists are counted here although they have no ListKind.
    if (IsHandleKind(control, "SYSTREEVIEW32")) return GiveIntegerResult(Send(control, TVM_GETCOUNT));
    if (IsHandleKind(control, "IMAGELIST")) return GiveIntegerResult(ImageList_GetImageCount(HandleOf<HIMAGELIST>(control)));
    RaiseWrongKind();
}

// control
void FuncSelCount(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    if (!ReadIntegers(context, {&control}, ')')) return;
    const ListKind kind = KindOf(control);
    // Combo boxes have no selection count and raise the wrong-kind error.
    if (kind == ListKind::ListBox) return GiveIntegerResult(Send(control, LB_GETSELCOUNT));
    if (kind == ListKind::ListView) return GiveIntegerResult(Send(control, LVM_GETSELECTEDCOUNT));
    RaiseWrongKind();
}

// The focused row counts only while it is selected.
int32_t ListViewCurrentRow(int32_t control) {
    // A start of −1 searches from the first row for the focused one.
    const int32_t row = Send(control, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED);
    if (row < 0 || !(Send(control, LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED) & LVIS_SELECTED)) return -1;
    return row;
}

// control
void FuncCurSel(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    if (!ReadIntegers(context, {&control}, ')')) return;
    const ListKind kind = KindOf(control);
    if (kind == ListKind::ListBox) return GiveIntegerResult(Send(control, LB_GETCURSEL));
    if (kind == ListKind::ComboBox) return GiveIntegerResult(Send(control, CB_GETCURSEL));
    if (kind == ListKind::ListView) return GiveIntegerResult(ListViewCurrentRow(control));
    RaiseWrongKind();
}

// control, index
void FuncIsSelected(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0, index = 0;
    if (!ReadIntegers(context, {&control, &index}, ')')) return;
    const ListKind kind = KindOf(control);
    constexpr UINT kStateMask = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED;
    if (kind == ListKind::ListBox) return GiveIntegerResult(Send(control, LB_GETSEL, WPARAM(index)));
    // For a list view the result is a state bitmask, not 0 or 1: a focused and selected row has
    // both bits set. A list box gives LB_GETSEL's positive, 0 or error value.
    if (kind == ListKind::ListView) return GiveIntegerResult(Send(control, LVM_GETITEMSTATE, WPARAM(index), kStateMask));
    RaiseWrongKind();
}

// control, index
void FuncItemText(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0, index = 0;
    if (!ReadIntegers(context, {&control, &index}, ')')) return;
    const ListKind kind = KindOf(control);
    if (const BoxMessages* box = BoxMessagesOf(kind)) return GiveTextResult(BoxEntryText(control, *box, index));
    if (kind != ListKind::ListView) return RaiseWrongKind();
    // Box entries take any index, the box giving its error for bad ones; only list views check for
    // a negative row here.
    if (index < 0) return RaiseError(kInvalidFunctionValue);
    GiveTextResult(ListViewRowText(WindowOf(control), index));
}

// A partial match from the text's start; the search begins after row `start`, or at the first row
// for −1. The found row is selected and focused; it is scrolled into view only in a
// single-selection list view, and gets the keyboard focus only when the list view is visible.
int32_t FindListViewRow(int32_t control, int32_t start, const std::string& text) {
    HWND listView = WindowOf(control);
    LVFINDINFOA find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = text.c_str();
    const int32_t row = int32_t(SendMessageA(listView, LVM_FINDITEMA, WPARAM(start), LPARAM(&find)));
    if (row < 0) return row;
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(listView, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
    if (GetWindowLongA(listView, GWL_STYLE) & LVS_SINGLESEL) SendMessageA(listView, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    if (IsWindowVisible(listView)) SetFocus(listView);
    return row;
}

int32_t FindListBoxEntry(int32_t control, int32_t start, const std::string& text) {
    const LPARAM wanted = LPARAM(text.c_str());
    // LB_SELECTSTRING works only in single-selection boxes; a multiple-selection box gets a find,
    // then LB_SETSEL adds the found entry without clearing the others.
    if (!(GetWindowLongA(WindowOf(control), GWL_STYLE) & LBS_MULTIPLESEL)) return Send(control, LB_SELECTSTRING, WPARAM(start), wanted);
    const int32_t found = Send(control, LB_FINDSTRING, WPARAM(start), wanted);
    if (found >= 0) Send(control, LB_SETSEL, TRUE, LPARAM(found));
    return found;
}

// control, start, text
void FuncFindItem(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0, start = 0;
    std::string text;
    if (!ReadInteger(context, control) || !ReadInteger(context, start) || !ReadText(context, text)) return;
    const ListKind kind = KindOf(control);
    if (kind == ListKind::ListView) return GiveIntegerResult(FindListViewRow(control, start, text));
    if (kind == ListKind::ListBox) return GiveIntegerResult(FindListBoxEntry(control, start, text));
    if (kind == ListKind::ComboBox) return GiveIntegerResult(Send(control, CB_SELECTSTRING, WPARAM(start), LPARAM(text.c_str())));
    RaiseWrongKind();
}

// Lines are joined with CRLF and no trailing break; an empty item list gives an empty string.
std::string JoinedItemList() {
    std::string text;
    for (size_t index = 0; index < gItemList.Count(); ++index) {
        if (index > 0) text += "\r\n";
        text += *gItemList.At(int32_t(index));
    }
    return text;
}

// An edit's whole text is replaced and the result is the item count, or 0 if setting the text
// fails.
int32_t ItemListIntoControl(int32_t control, ListKind kind) {
    if (kind == ListKind::Edit) {
        if (!SetWindowTextA(WindowOf(control), JoinedItemList().c_str())) return 0;
        return int32_t(gItemList.Count());
    }
    int32_t last = -1;
    for (const std::string& entry : gItemList.Entries()) last = AppendToControl(control, kind, entry);
    // One past the last index an append returned: 2 items added to a 3-entry unsorted box return
    // index 4, giving 5; an empty item list gives 0.
    return last + 1;
}

// control
void FuncListToControl(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    if (!ReadIntegers(context, {&control}, ')')) return;
    const ListKind kind = KindOf(control);
    if (!IsFillable(kind) && kind != ListKind::Edit) return RaiseWrongKind();
    GiveIntegerResult(ItemListIntoControl(control, kind));
    // Messages are pumped after filling unless fast mode is on.
    if (!gInterpreter.fastMode) PumpMessages();
}

// EM_GETLINE reads the buffer size from the buffer's first word.
std::string EditLineText(int32_t control, int32_t line) {
    // EM_GETLINE does not terminate the line, so the returned length bounds the string; a failure
    // gives an empty line.
    std::vector<char> buffer(kLineCapacity + 1, '\0');
    *reinterpret_cast<WORD*>(buffer.data()) = WORD(kLineCapacity);
    const int32_t length = Send(control, EM_GETLINE, WPARAM(line), LPARAM(buffer.data()));
    return std::string(buffer.data(), size_t(std::max(length, 0)));
}

std::vector<std::string> ControlLines(int32_t control, ListKind kind) {
    std::vector<std::string> lines;
    if (kind == ListKind::Edit) {
        const int32_t count = Send(control, EM_GETLINECOUNT);
        for (int32_t line = 0; line < count; ++line) lines.push_back(EditLineText(control, line));
    } else if (kind == ListKind::ListView) {
        const int32_t count = ListViewRowCount(WindowOf(control));
        for (int32_t row = 0; row < count; ++row) lines.push_back(ListViewRowText(WindowOf(control), row));
    } else {
        const BoxMessages& box = *BoxMessagesOf(kind);
        const int32_t count = Send(control, box.count);
        for (int32_t index = 0; index < count; ++index) {
            // Entries longer than the capacity become empty strings, keeping the line count and
            // positions.
            const bool tooLong = Send(control, box.textLength, WPARAM(index)) > int32_t(kLineCapacity);
            lines.push_back(tooLong ? std::string() : BoxEntryText(control, box, index));
        }
    }
    return lines;
}

// control: the number of lines appended to the item list.
void FuncControlToList(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    if (!ReadIntegers(context, {&control}, ')')) return;
    const ListKind kind = KindOf(control);
    if (!IsFillable(kind) && kind != ListKind::Edit) return RaiseWrongKind();
    // All lines are read before any are appended, so the count is the control's line count. If an
    // append raises, the lines before it stay in the item list and no result is given.
    std::vector<std::string> lines = ControlLines(control, kind);
    const int32_t count = int32_t(lines.size());
    for (std::string& line : lines) {
        if (!AppendItemOrRaise(std::move(line))) return;
    }
    GiveIntegerResult(count);
}

// edit
void FuncEditLineCount(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    // The handle gets EM_GETLINECOUNT without a kind check.
    if (ReadIntegers(context, {&control}, ')')) GiveIntegerResult(Send(control, EM_GETLINECOUNT));
}

// edit, line
void FuncEditLine(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0, line = 0;
    if (ReadIntegers(context, {&control, &line}, ')')) GiveTextResult(EditLineText(control, line));
}

// Pairs each function token with its handler.
constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::AddItem, FuncAddItem},
    {FunctionToken::InsertItem, FuncInsertItem},
    {FunctionToken::DeleteItem, FuncDeleteItem},
    {FunctionToken::ItemCount, FuncItemCount},
    {FunctionToken::SelCount, FuncSelCount},
    {FunctionToken::CurSel, FuncCurSel},
    {FunctionToken::IsSelected, FuncIsSelected},
    {FunctionToken::ItemText, FuncItemText},
    {FunctionToken::FindItem, FuncFindItem},
    {FunctionToken::ListToControl, FuncListToControl},
    {FunctionToken::ControlToList, FuncControlToList},
    {FunctionToken::EditLineCount, FuncEditLineCount},
    {FunctionToken::EditLine, FuncEditLine},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const FunctionBinding> ControlListFunctionBindings() { return kFunctions; }

}  // namespace tandel
