// CREATE's common controls: scroll bars, tab control, tree view, date and time pickers and
// the status window.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"
#include "gui/date_pickers.h"
#include "interp/errors.h"
#include "system/readable_memory.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidFunctionValue = 200;
constexpr DWORD kTabStopChildStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kTreeViewStyle =
    WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
constexpr DWORD kPickerStyle = WS_CHILD | WS_VISIBLE;
// WS_CHILD, WS_VISIBLE, CCS_BOTTOM, SBARS_SIZEGRIP and the 0x800000 border bit
constexpr DWORD kStatusWindowStyle = 0x50800820;
constexpr int kScrollRangeEnd = 100;
// SB_SETPARTS takes at most 256 parts.
constexpr int32_t kMostStatusParts = 256;

CreatedHandle CreateScrollBar(const TParStack& context, DWORD direction) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const HWND bar =
        CreateControl(0, "SCROLLBAR", a.text.c_str(), kTabStopChildStyle | direction, a.placement, a.parent,
                      TakeControlId());
    if (bar) SetScrollRange(bar, SB_CTL, 0, kScrollRangeEnd, FALSE);
    return IntegerOf(bar);
}

HWND CreatePicker(DWORD style, const ControlArguments& a) {
    const HWND picker = CreateControl(0, DATETIMEPICK_CLASSA, nullptr, style, a.placement, a.parent, TakeControlId());
    GiveControlFont(picker);
    return picker;
}

// The right edges of the parts, read from the program's memory: only as many as
// SB_SETPARTS takes, and only from memory that can be read.
std::optional<std::vector<int>> ReadPartEdges(int32_t parts, int32_t address) {
    const auto* edges = HandleOf<const int*>(address);
    if (parts > kMostStatusParts || !IsReadableRange(edges, size_t(parts) * sizeof(int))) return std::nullopt;
    return std::vector<int>(edges, edges + parts);
}

void SetStatusParts(HWND status, int32_t parts, int32_t address) {
    if (parts <= 0) return;
    const std::optional<std::vector<int>> edges = ReadPartEdges(parts, address);
    if (!edges) return RaiseWarning(kInvalidFunctionValue);
    SendMessageA(status, SB_SETPARTS, WPARAM(parts), LPARAM(edges->data()));
}

}  // namespace

// parent, text, x, y, width, height: range 0..100.
CreatedHandle CreateHorizontalScrollBar(const TParStack& context) { return CreateScrollBar(context, SBS_HORZ); }
CreatedHandle CreateVerticalScrollBar(const TParStack& context) { return CreateScrollBar(context, SBS_VERT); }

// parent, a text (the first tab) or an image list, x, y, width, height
CreatedHandle CreateTabControl(const TParStack& context) {
    ControlArguments a;
    if (!ReadIntegers(context, {&a.parent}, ',')) return std::nullopt;
    EvaluateExpression(context, ',', EvalMode::AnyType);
    if (gResult.failed) return std::nullopt;
    const bool firstTab = gResult.resultType == ValueType::String;
    a.text = gResult.Text();
    a.value = gResult.resultInt;
    if (!ReadPlacement(context, a.placement)) return std::nullopt;
    const HWND tabs = CreateControl(0, WC_TABCONTROLA, "", kTabStopChildStyle, a.placement, a.parent, TakeControlId());
    if (!tabs) return 0;
    if (firstTab) {
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = a.text.data();
        SendMessageA(tabs, TCM_INSERTITEMA, 0, LPARAM(&tab));
    } else {
        SendMessageA(tabs, TCM_SETIMAGELIST, 0, LPARAM(a.value));
    }
    GiveControlFont(tabs);
    return IntegerOf(tabs);
}

// parent, image list (0: none), x, y, width, height
CreatedHandle CreateTreeView(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentValuePlacement(context, a)) return std::nullopt;
    const HWND tree =
        CreateControl(WS_EX_CLIENTEDGE, WC_TREEVIEWA, nullptr, kTreeViewStyle, a.placement, a.parent, TakeControlId());
    if (!tree) return 0;
    if (a.value > 0) SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(a.value));
    GiveControlFont(tree);
    ShowWindow(tree, SW_SHOWNORMAL);
    return IntegerOf(tree);
}

// parent, date in the user's short-date order, x, y, width, height
CreatedHandle CreateDateEdit(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const HWND picker = CreatePicker(kPickerStyle | DTS_SHORTDATEFORMAT, a);
    if (!picker) return 0;
    SetPickerDate(picker, a.text);
    ShowWindow(picker, SW_SHOWNORMAL);
    return IntegerOf(picker);
}

// parent, time as h:m:s, x, y, width, height
CreatedHandle CreateTimeEdit(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const HWND picker = CreatePicker(kPickerStyle | DTS_TIMEFORMAT, a);
    if (!picker) return 0;
    SetPickerTime(picker, a.text);
    ShowWindow(picker, SW_SHOWNORMAL);
    return IntegerOf(picker);
}

// parent, text [, parts, address of the parts' right edges]
CreatedHandle CreateStatusBar(const TParStack& context) {
    int32_t parent = 0, parts = 0, edges = 0;
    std::string text;
    if (!ReadIntegers(context, {&parent}, ',')) return std::nullopt;
    const bool withParts = AnotherArgumentFollows();
    if (!ReadTextArgument(context, text, withParts ? ',' : ')')) return std::nullopt;
    if (withParts && !ReadIntegers(context, {&parts, &edges}, ')')) return std::nullopt;
    const HWND status = CreateStatusWindowA(LONG(kStatusWindowStyle), text.c_str(), HandleOf<HWND>(parent),
                                            UINT(TakeControlId()));
    if (!status) return 0;
    SetStatusParts(status, parts, edges);
    GiveControlFont(status);
    ShowWindow(status, SW_SHOWNORMAL);
    return IntegerOf(status);
}

}  // namespace tandel
