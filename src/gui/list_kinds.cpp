// CREATE's lists: list boxes, the combo box "CHOICEBOX", the report list view "GRIDBOX", and
// the invisible "LIST" and "GRID" that programs use as string lists and data grids.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"
#include "gui/grid_columns.h"
#include "gui/message_pump.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidFunctionValue = 200;
// WS_CHILD, WS_VISIBLE, WS_VSCROLL, WS_HSCROLL, WS_TABSTOP, LBS_NOINTEGRALHEIGHT,
// LBS_USETABSTOPS, LBS_HASSTRINGS
constexpr DWORD kListBoxStyle = 0x503101C0;
// WS_CHILD, WS_VISIBLE, WS_VSCROLL, WS_HSCROLL, WS_TABSTOP, CBS_NOINTEGRALHEIGHT, CBS_HASSTRINGS
constexpr DWORD kChoiceBoxStyle = 0x50310600;
// WS_CHILD, WS_VISIBLE, WS_TABSTOP, LVS_NOSORTHEADER
constexpr DWORD kGridBoxStyle = 0x50018000 | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kGridBoxExtendedStyle = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES;
constexpr int kHiddenGridColumnWidth = 100;
constexpr int kAppendColumn = 0x7FFFFFFF;

constexpr int32_t kSortedFlag = 1;
constexpr int32_t kSecondFlag = 2;  // multiple selection, or an editable choice box

bool Has(int32_t flags, int32_t flag) { return (flags & flag) != 0; }

DWORD ListSelectionStyle(int32_t flags) {
    return (Has(flags, kSortedFlag) ? LBS_SORT : 0) | (Has(flags, kSecondFlag) ? LBS_MULTIPLESEL : 0);
}

// Sorting and single selection as list views take them from the flags.
DWORD GridSelectionStyle(int32_t flags) {
    return (Has(flags, kSecondFlag) ? 0 : LVS_SINGLESEL) | (Has(flags, kSortedFlag) ? LVS_SORTASCENDING : 0);
}

HWND CreateListBoxWindow(const char* text, DWORD style, const ControlArguments& a) {
    Placement placement = a.placement;
    placement.height = std::abs(placement.height);
    const HWND list = CreateControl(WS_EX_CLIENTEDGE, "LISTBOX", text, style, placement, a.parent, TakeControlId());
    GiveControlFont(list);
    return list;
}

void AppendColumn(HWND grid, const std::string& title, int32_t format, int32_t width) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(title.c_str());
    SendMessageA(grid, LVM_INSERTCOLUMNA, kAppendColumn, LPARAM(&column));
}

// A flags argument whose text is empty counts as sorted.
bool ReadChoiceFlags(const TParStack& context, int32_t& flags) {
    EvaluateExpression(context, ',', EvalMode::AnyType);
    if (gResult.failed) return false;
    flags = gResult.Text().empty() ? kSortedFlag : gResult.resultInt;
    return true;
}

}  // namespace

// parent, flags, x, y, width, height
CreatedHandle CreateListBox(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentValuePlacement(context, a)) return std::nullopt;
    return IntegerOf(CreateListBoxWindow(nullptr, kListBoxStyle | LBS_NOTIFY | ListSelectionStyle(a.value), a));
}

// parent, text, x, y, width, height: a negative height allows several selected entries.
CreatedHandle CreateSortedListBox(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const DWORD style = kListBoxStyle | LBS_NOTIFY | LBS_SORT | (a.placement.height < 0 ? LBS_MULTIPLESEL : 0);
    return IntegerOf(CreateListBoxWindow(a.text.c_str(), style, a));
}

// parent, flags, x, y, width, height: editable with flags bit 1, else a drop-down list.
CreatedHandle CreateChoiceBox(const TParStack& context) {
    ControlArguments a;
    if (!ReadIntegers(context, {&a.parent}, ',') || !ReadChoiceFlags(context, a.value) ||
        !ReadPlacement(context, a.placement))
        return std::nullopt;
    const DWORD style = kChoiceBoxStyle | (Has(a.value, kSortedFlag) ? CBS_SORT : 0) |
                        (Has(a.value, kSecondFlag) ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
    const HWND box = CreateControl(0, "COMBOBOX", "", style, a.placement, a.parent, TakeControlId());
    GiveControlFont(box);
    return IntegerOf(box);
}

// parent, column description, flags, x, y, width, height. The description is checked before
// anything is made, so that a bad one leaves no half-built control behind.
CreatedHandle CreateGridBox(const TParStack& context) {
    ControlArguments a;
    if (!ReadIntegers(context, {&a.parent}, ',') || !ReadTextArgument(context, a.text, ',') ||
        !ReadIntegers(context, {&a.value}, ',') || !ReadPlacement(context, a.placement))
        return std::nullopt;
    const std::optional<std::vector<GridColumn>> columns = ParseGridColumns(a.text);
    if (!columns) {
        FailEvaluation(kInvalidFunctionValue);
        return std::nullopt;
    }
    const DWORD style = kGridBoxStyle | GridSelectionStyle(a.value);
    const HWND grid =
        CreateControl(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, a.placement, a.parent, TakeControlId());
    if (!grid) return 0;
    SendMessageA(grid, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kGridBoxExtendedStyle);
    for (const GridColumn& column : *columns) AppendColumn(grid, column.title, column.format, column.width);
    PumpMessages();
    return IntegerOf(grid);
}

// flags: an invisible list box without parent.
CreatedHandle CreateHiddenList(const TParStack& context) {
    int32_t flags = 0;
    if (!ReadIntegers(context, {&flags}, ')')) return std::nullopt;
    return IntegerOf(CreateControl(0, "LISTBOX", "", ListSelectionStyle(flags), Placement{}, 0, 0));
}

// columns, flags: an invisible list view without parent, each column 100 pixels wide.
CreatedHandle CreateHiddenGrid(const TParStack& context) {
    int32_t columns = 0, flags = 0;
    if (!ReadIntegers(context, {&columns, &flags}, ')')) return std::nullopt;
    const DWORD style = LVS_NOCOLUMNHEADER | GridSelectionStyle(flags);
    const HWND grid = CreateControl(0, WC_LISTVIEWA, "", style, Placement{}, 0, 0);
    if (!grid) return 0;
    for (int32_t i = 0; i < columns; ++i) AppendColumn(grid, "", LVCFMT_LEFT, kHiddenGridColumnWidth);
    PumpMessages();
    return IntegerOf(grid);
}

}  // namespace tandel
