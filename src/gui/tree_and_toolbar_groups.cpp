// The sub-command groups "TREEVIEW." and "TOOLBAR.". Toolbar buttons carry the command -id,
// so that their WM_COMMAND cannot be taken for a menu item's; the program names them by id.
#include "gui/tree_and_toolbar_groups.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/function_results.h"
#include "gui/sub_command_groups.h"

namespace tandel {
namespace {

// Turns the program's integer into a window handle and narrows the LRESULT to 32 bits. Item
// handles and answers reach the program this way.
int32_t SendTo(int32_t window, UINT message, WPARAM wParam, LPARAM lParam) {
    return int32_t(SendMessageA(HandleOf<HWND>(window), message, wParam, lParam));
}

// tree, parent item, image, text
void TreeInsertItem(const TParStack& context) {
    int32_t tree = 0, parent = 0, image = 0;
    std::string text;
    // Arguments are read one by one because the last one is text. Any failed read returns with no
    // result given.
    if (!ReadInteger(context, tree) || !ReadInteger(context, parent) || !ReadInteger(context, image) || !ReadText(context, text)) return;
    TVINSERTSTRUCTA insert{};
    insert.hParent = HandleOf<HTREEITEM>(parent);
    // TVIF_PARAM and TVIF_CHILDREN are in the mask while lParam and cChildren keep the zeros of
    // the empty record. Each new item therefore starts with no item data and no expand button,
    // until SETCHILDREN changes that.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = text.data();
    insert.item.iImage = image;
    // The same image is used when the item is selected and when it is not, so selecting an item
    // keeps its icon.
    insert.item.iSelectedImage = image;
    // The new item's handle, or 0 when the insert fails, becomes the program's result, and later
    // calls name the item with it.
    const int32_t item = SendTo(tree, TVM_INSERTITEMA, 0, LPARAM(&insert));
    GiveControlFont(HandleOf<HWND>(tree));
    GiveIntegerResult(item);
}

// tree, item
void TreeDeleteItem(const TParStack& context) {
    int32_t tree = 0, item = 0;
    // The item integer goes straight into the LPARAM as the tree item handle.
    if (ReadIntegers(context, {&tree, &item}, ')')) GiveIntegerResult(SendTo(tree, TVM_DELETEITEM, 0, LPARAM(item)));
}

// Shared by SETCHILDREN and SETITEMIMAGE. Only the fields named in item.mask change, and the tree
// view's answer becomes the program's result.
void SetTreeItem(int32_t tree, TVITEMA& item) { GiveIntegerResult(SendTo(tree, TVM_SETITEMA, 0, LPARAM(&item))); }

// tree, item, children
void TreeSetChildren(const TParStack& context) {
    int32_t tree = 0, item = 0, children = 0;
    if (!ReadIntegers(context, {&tree, &item, &children}, ')')) return;
    TVITEMA change{};
    change.mask = TVIF_CHILDREN;
    change.hItem = HandleOf<HTREEITEM>(item);
    // A count of 0 removes the expand button, and a positive count shows it before any child is
    // inserted.
    change.cChildren = children;
    SetTreeItem(tree, change);
}

// tree, item, image
void TreeSetItemImage(const TParStack& context) {
    int32_t tree = 0, item = 0, image = 0;
    if (!ReadIntegers(context, {&tree, &item, &image}, ')')) return;
    TVITEMA change{};
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = HandleOf<HTREEITEM>(item);
    change.iImage = image;
    change.iSelectedImage = image;
    SetTreeItem(tree, change);
}

// tree, item
void TreeGetParent(const TParStack& context) {
    int32_t tree = 0, item = 0;
    // TVGN_PARENT gives the item's parent, which is 0 for a top-level item.
    if (ReadIntegers(context, {&tree, &item}, ')')) GiveIntegerResult(SendTo(tree, TVM_GETNEXTITEM, TVGN_PARENT, LPARAM(item)));
}

// tree, item, action (1 collapse, 2 expand, 3 toggle)
void TreeExpand(const TParStack& context) {
    int32_t tree = 0, item = 0, action = 0;
    // The action goes into wParam unchanged, so 1, 2 and 3 are TVE_COLLAPSE, TVE_EXPAND and
    // TVE_TOGGLE. Any other value reaches the tree view as it is.
    if (ReadIntegers(context, {&tree, &item, &action}, ')')) GiveIntegerResult(SendTo(tree, TVM_EXPAND, WPARAM(action), LPARAM(item)));
}

// tree, item
void TreeSelect(const TParStack& context) {
    int32_t tree = 0, item = 0;
    if (ReadIntegers(context, {&tree, &item}, ')')) GiveIntegerResult(SendTo(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(item)));
}

// tree
void TreeGetSelected(const TParStack& context) {
    int32_t tree = 0;
    // With TVGN_CARET and no start item, the tree view returns the selected item, or 0 when
    // nothing is selected.
    if (ReadIntegers(context, {&tree}, ')')) GiveIntegerResult(SendTo(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

constexpr SubCommand kTreeCommands[] = {
    {"INSERTITEM", TreeInsertItem}, {"DELETEITEM", TreeDeleteItem}, {"SETCHILDREN", TreeSetChildren},
    {"GETPARENT", TreeGetParent},   {"EXPAND", TreeExpand},         {"SELECT", TreeSelect},
    {"GETSELECTED", TreeGetSelected}, {"SETITEMIMAGE", TreeSetItemImage},
};

void AddToolTip(HWND toolbar, int32_t command, std::string& tip) {
    // Only a toolbar that has its own tooltip control answers with a handle. Without one the
    // answer is 0 and the tip is dropped.
    HWND tooltips = HandleOf<HWND>(int32_t(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0)));
    if (!tooltips) return;
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = toolbar;
    // The tool is keyed by the toolbar window and the same negated command id that AddButton gives
    // the button.
    tool.uId = UINT_PTR(command);
    tool.lpszText = tip.data();
    SendMessageA(tooltips, TTM_ADDTOOLA, 0, LPARAM(&tool));
}

// The button's string is added to the toolbar's strings first; -1 means none.
int32_t AddButton(HWND toolbar, int32_t bitmap, int32_t command, const std::string* label) {
    TBBUTTON button{};
    button.iBitmap = bitmap;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    // -1 leaves the button without a label when no label is given.
    button.iString = -1;
    if (label) {
        // TB_ADDSTRING reads a list of null-terminated strings that ends with an extra null, so a
        // second terminator is appended. The answer is the index of the added string, which
        // becomes iString.
        std::string strings = *label + '\0';
        button.iString = INT_PTR(SendMessageA(toolbar, TB_ADDSTRINGA, 0, LPARAM(strings.c_str())));
    }
    const int32_t added = int32_t(SendMessageA(toolbar, TB_ADDBUTTONSA, 1, LPARAM(&button)));
    // A zero-size SetWindowPos without SWP_NOSIZE makes the toolbar size itself to its parent
    // again, as in CreateToolbar, now that it has one more button.
    SetWindowPos(toolbar, nullptr, 0, 0, 0, 0, SWP_NOZORDER);
    return added;
}

void RunAddButton(const TParStack& context, bool withLabel) {
    int32_t toolbar = 0, bitmap = 0, id = 0;
    std::string label, tip;
    if (!ReadInteger(context, toolbar) || !ReadInteger(context, bitmap) || !ReadInteger(context, id)) return;
    // The label is read only for ADDTEXTBUTTON and comes before the tip, which matches the
    // argument order of both forms.
    if (withLabel && !ReadText(context, label)) return;
    if (!ReadText(context, tip)) return;
    HWND window = HandleOf<HWND>(toolbar);
    // The program's positive id is negated here, as in every other toolbar command, so id 5
    // becomes command -5. An empty tip adds no tool.
    if (!tip.empty()) AddToolTip(window, -id, tip);
    GiveIntegerResult(AddButton(window, bitmap, -id, withLabel ? &label : nullptr));
}

// toolbar, bitmap index, id, tooltip text
void ToolbarAddButton(const TParStack& context) { RunAddButton(context, false); }

// toolbar, bitmap index, id, button text, tooltip text
void ToolbarAddTextButton(const TParStack& context) { RunAddButton(context, true); }

// toolbar
void ToolbarSeparator(const TParStack& context) {
    int32_t toolbar = 0;
    if (!ReadIntegers(context, {&toolbar}, ')')) return;
    TBBUTTON separator{};
    separator.iBitmap = -1;
    separator.idCommand = -1;
    // BTNS_SEP gives a gap rather than a button. It is added through TB_ADDBUTTONSA like a button,
    // and that answer is the result.
    separator.fsStyle = BTNS_SEP | BTNS_GROUP;
    GiveIntegerResult(SendTo(toolbar, TB_ADDBUTTONSA, 1, LPARAM(&separator)));
}

// toolbar, id, value: one of the button-state messages.
void RunButtonMessage(const TParStack& context, UINT message, bool valueIsHide) {
    int32_t toolbar = 0, id = 0, value = 0;
    if (!ReadIntegers(context, {&toolbar, &id, &value}, ')')) return;
    // SHOWBUTTON takes a show flag, but TB_HIDEBUTTON wants a hide flag, so the value is turned
    // around: 1 gives 0 and the button shows, while 0 or any negative value gives 1 and hides it.
    // ENABLEBUTTON and CHECKBUTTON pass the value unchanged.
    const LPARAM flag = valueIsHide ? LPARAM(value <= 0) : LPARAM(value);
    // The button is found by its command id, which is the negated program id.
    GiveIntegerResult(SendTo(toolbar, message, WPARAM(-id), flag));
}

void ToolbarShowButton(const TParStack& context) { RunButtonMessage(context, TB_HIDEBUTTON, true); }
void ToolbarEnableButton(const TParStack& context) { RunButtonMessage(context, TB_ENABLEBUTTON, false); }
void ToolbarCheckButton(const TParStack& context) { RunButtonMessage(context, TB_CHECKBUTTON, false); }

// toolbar, id
void ToolbarIsChecked(const TParStack& context) {
    int32_t toolbar = 0, id = 0;
    // TB_ISBUTTONCHECKED gives a nonzero value for a checked button and 0 otherwise.
    if (ReadIntegers(context, {&toolbar, &id}, ')')) GiveIntegerResult(SendTo(toolbar, TB_ISBUTTONCHECKED, WPARAM(-id), 0));
}

constexpr SubCommand kToolbarCommands[] = {
    {"ADDBUTTON", ToolbarAddButton},       {"ADDTEXTBUTTON", ToolbarAddTextButton},
    {"SEPARATOR", ToolbarSeparator},       {"SHOWBUTTON", ToolbarShowButton},
    {"ENABLEBUTTON", ToolbarEnableButton}, {"CHECKBUTTON", ToolbarCheckButton},
    {"ISCHECKED", ToolbarIsChecked},
};

void FuncTreeView(const TParStack& context, bool& handled) {
    // handled is set before the sub-command name is looked up.
    handled = true;
    RunSubCommand("TREEVIEW.", kTreeCommands, context);
}

void FuncToolbar(const TParStack& context, bool& handled) {
    handled = true;
    RunSubCommand("TOOLBAR.", kToolbarCommands, context);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::TreeView, FuncTreeView},
    {FunctionToken::Toolbar, FuncToolbar},
};

}  // namespace

std::span<const FunctionBinding> TreeAndToolbarFunctionBindings() { return kFunctions; }

}  // namespace tandel
