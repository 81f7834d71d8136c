// The functions that read texts and states of single controls, fill and watch tab controls,
// and create windows of any class.
#include "gui/control_text_functions.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "gui/handle_kind.h"
#include "gui/list_view_rows.h"

namespace tandel {
namespace {

// Room for up to 32767 characters; each buffer below gets one more byte for the terminating zero.
constexpr int32_t kTextCapacity = 32767;

// A tree item handle of zero or below names no item, so it gives an empty text without asking the
// tree. Failure of TVM_GETITEMA also gives an empty text.
std::string TreeItemText(HWND tree, int32_t item) {
    if (item <= 0) return {};
    std::vector<char> buffer(kTextCapacity + 1, '\0');
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = HandleOf<HTREEITEM>(item);
    request.pszText = buffer.data();
    request.cchTextMax = kTextCapacity + 1;
    if (!SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&request))) return {};
    return buffer.data();
}

// An index the tab control does not have makes TCM_GETITEMA fail, which gives an empty text.
std::string TabText(HWND tabs, int32_t index) {
    std::vector<char> buffer(kTextCapacity + 1, '\0');
    TCITEMA request{};
    request.mask = TCIF_TEXT;
    request.pszText = buffer.data();
    request.cchTextMax = kTextCapacity + 1;
    if (!SendMessageA(tabs, TCM_GETITEMA, WPARAM(index), LPARAM(&request))) return {};
    return buffer.data();
}

// Sizes the buffer from WM_GETTEXTLENGTH, so the text is never cut to kTextCapacity. Keeps only as
// many characters as WM_GETTEXT reports copied, for example 5 for "Hello" in a 6-byte buffer. A
// negative count is taken as 0.
std::string FullWindowText(HWND window) {
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::vector<char> buffer(size_t(length) + 1, '\0');
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, WPARAM(buffer.size()), LPARAM(buffer.data()));
    return std::string(buffer.data(), size_t(std::max<LRESULT>(copied, 0)));
}

// Reads the index arguments that follow the control, as many as there are.
bool ReadTrailingIntegers(const TParStack& context, std::vector<int32_t>& values) {
    // Reads until no argument follows. Any index that fails to read fails the whole call, and the
    // indices read so far are dropped by the caller.
    while (ArgumentFollows()) {
        int32_t value = 0;
        if (!ReadInteger(context, value)) return false;
        values.push_back(value);
    }
    return true;
}

// control [, item] / [, index] / [, row, column]
void FuncGetText(const TParStack& context, bool& handled) {
    handled = true;
    int32_t control = 0;
    std::vector<int32_t> at;
    if (!ReadInteger(context, control) || !ReadTrailingIntegers(context, at)) return;
    // Pads missing indices with 0 and drops any past the second. So GETTEXT(grid, 3) reads row 3,
    // column 0, and GETTEXT(tree) asks for item 0, which is empty.
    at.resize(2, 0);
    HWND window = HandleOf<HWND>(control);
    if (IsHandleKind(control, "SYSTREEVIEW32")) return GiveTextResult(TreeItemText(window, at[0]));
    if (IsHandleKind(control, "SYSTABCONTROL32")) return GiveTextResult(TabText(window, at[0]));
    if (IsHandleKind(control, "SYSLISTVIEW32")) return GiveTextResult(ListViewCellText(window, at[0], at[1]));
    // Any other kind of control gives its whole window text.
    GiveTextResult(FullWindowText(window));
}

// button
void FuncGetCheck(const TParStack& context, bool& handled) {
    handled = true;
    int32_t button = 0;
    // The result is BM_GETCHECK's value: 0 unchecked, 1 checked, 2 indeterminate.
    if (ReadIntegers(context, {&button}, ')')) GiveIntegerResult(int32_t(SendMessageA(HandleOf<HWND>(button), BM_GETCHECK, 0, 0)));
}

// tab control, index, text [, image]
void FuncInsertTab(const TParStack& context, bool& handled) {
    handled = true;
    int32_t tabs = 0, index = 0;
    std::string text;
    if (!ReadInteger(context, tabs) || !ReadInteger(context, index) || !ReadText(context, text)) return;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    if (ArgumentFollows()) {
        // The image index goes straight into the item, and TCIF_IMAGE is set only when one was
        // read.
        if (!ReadInteger(context, item.iImage)) return;
        item.mask |= TCIF_IMAGE;
    }
    // The result is the new tab's index as TCM_INSERTITEMA returns it, or -1 if the insert failed.
    GiveIntegerResult(int32_t(SendMessageA(HandleOf<HWND>(tabs), TCM_INSERTITEMA, WPARAM(index), LPARAM(&item))));
}

// tab control
void FuncCurTab(const TParStack& context, bool& handled) {
    handled = true;
    int32_t tabs = 0;
    // TCM_GETCURSEL gives -1 when no tab is selected.
    if (ReadIntegers(context, {&tabs}, ')')) GiveIntegerResult(int32_t(SendMessageA(HandleOf<HWND>(tabs), TCM_GETCURSEL, 0, 0)));
}

// tab control: the change is reported once, so the notify control is forgotten with it.
void FuncTabChanged(const TParStack& context, bool& handled) {
    handled = true;
    int32_t tabs = 0;
    if (!ReadIntegers(context, {&tabs}, ')')) return;
    // A tab control of 0 is ruled out first. Its handle would be null and would match a notify
    // control that was already cleared.
    const bool changed = tabs != 0 && gEvents.notifyControl == HandleOf<HWND>(tabs) && gEvents.notifyCode == int32_t(TCN_SELCHANGE);
    // Clearing the control makes a second call for the same change give 0.
    if (changed) gEvents.notifyControl = nullptr;
    GiveIntegerResult(changed ? 1 : 0);
}

// class, text, style, x, y, width, height, parent, id, module [, extended style]
void FuncCreateWindow(const TParStack& context, bool& handled) {
    handled = true;
    std::string className, text;
    int32_t style = 0, x = 0, y = 0, width = 0, height = 0, parent = 0, id = 0, module = 0, exStyle = 0;
    if (!ReadText(context, className) || !ReadText(context, text)) return;
    // The eight integers are read in this order, and the first failure stops the call before any
    // window is made.
    for (int32_t* place : {&style, &x, &y, &width, &height, &parent, &id, &module}) {
        if (!ReadInteger(context, *place)) return;
    }
    // Without an eleventh argument, the extended style stays 0.
    if (ArgumentFollows() && !ReadInteger(context, exStyle)) return;
    HWND window = CreateWindowExA(DWORD(exStyle), className.c_str(), text.c_str(), DWORD(style), x, y, width, height,
                                  HandleOf<HWND>(parent), HandleOf<HMENU>(id), HandleOf<HINSTANCE>(module), nullptr);
    // Only a window that was created gets the control font. A failed creation gives 0 as the
    // result.
    if (window) GiveControlFont(window);
    GiveIntegerResult(IntegerOf(window));
}

// Maps each function token to its handler in this file.
constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::GetText, FuncGetText},
    {FunctionToken::GetCheck, FuncGetCheck},
    {FunctionToken::InsertTab, FuncInsertTab},
    {FunctionToken::CurTab, FuncCurTab},
    {FunctionToken::TabChanged, FuncTabChanged},
    {FunctionToken::CreateAnyWindow, FuncCreateWindow},
};

}  // namespace

std::span<const FunctionBinding> ControlTextFunctionBindings() { return kFunctions; }

}  // namespace tandel
