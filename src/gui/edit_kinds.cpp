// CREATE's edits: one-line (a password field when the height is negative), multi-line, rich
// text and the spin edit, an edit with an up-down control beside it.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"
#include "gui/spin_value.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidFunctionValue = 200;
constexpr DWORD kLineEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kMultiLineEditStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
constexpr DWORD kRichEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kRichEditWrappingBits = 0x5044;
constexpr DWORD kRichEditScrollingBits = 0x50C4;
constexpr DWORD kUpDownStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;  // 0x54000026
constexpr LPARAM kRichEditTextLimit = 0x7FFFFFFF;

// Made at size 0: the client edge and the place follow.
HWND CreateEdit(const char* className, const char* text, DWORD style, const ControlArguments& a) {
    const HWND edit = CreateControl(0, className, text, style, Placement{}, a.parent, TakeControlId());
    PlaceWithClientEdge(edit, a.placement);
    GiveControlFont(edit);
    return edit;
}

// The library stays loaded for the rest of the run: its class serves every rich edit.
bool RichEditClassLoaded() {
    static const HMODULE library = LoadLibraryA("RICHED32.DLL");
    return library != nullptr;
}

// A number is the position; a text is position;lower;upper.
std::optional<SpinValue> ReadSpinValue(const TParStack& context) {
    EvaluateExpression(context, ',', EvalMode::AnyType);
    if (gResult.failed) return std::nullopt;
    if (gResult.resultType != ValueType::String) return SpinValue{gResult.resultInt};
    const std::optional<SpinValue> value = ParseSpinValue(gResult.Text());
    if (!value) FailEvaluation(kInvalidFunctionValue);
    return value;
}

}  // namespace

// parent, text, x, y, width, height
CreatedHandle CreateLineEdit(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const DWORD style = kLineEditStyle | (a.placement.height < 0 ? ES_PASSWORD : 0);
    return IntegerOf(CreateEdit("EDIT", a.text.c_str(), style, a));
}

// parent, text, x, y, width, height: a negative height wraps the lines instead of scrolling.
CreatedHandle CreateMultiLineEdit(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const DWORD style = kMultiLineEditStyle | (a.placement.height < 0 ? 0 : WS_HSCROLL);
    return IntegerOf(CreateEdit("EDIT", a.text.c_str(), style, a));
}

// parent, text, x, y, width, height: a positive height scrolls sideways, else lines wrap.
CreatedHandle CreateRichEdit(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    if (!RichEditClassLoaded()) return 0;
    const DWORD style =
        kRichEditStyle | (a.placement.height > 0 ? WS_HSCROLL | kRichEditScrollingBits : kRichEditWrappingBits);
    const HWND edit = CreateEdit("RichEdit", a.text.c_str(), style, a);
    if (edit) SendMessageA(edit, EM_EXLIMITTEXT, 0, kRichEditTextLimit);
    return IntegerOf(edit);
}

// parent, value, x, y, width, height: the edit's handle, which the up-down reports as buddy.
CreatedHandle CreateSpinEdit(const TParStack& context) {
    ControlArguments a;
    if (!ReadIntegers(context, {&a.parent}, ',')) return std::nullopt;
    const std::optional<SpinValue> value = ReadSpinValue(context);
    if (!value || !ReadPlacement(context, a.placement)) return std::nullopt;
    const HWND edit = CreateEdit("EDIT", nullptr, kLineEditStyle, a);
    const HWND upDown = CreateUpDownControl(kUpDownStyle, 0, 0, 0, 0, HandleOf<HWND>(a.parent), TakeControlId(),
                                            GetModuleHandleA(nullptr), edit, value->upper, value->lower,
                                            value->position);
    return IntegerOf(upDown ? HWND(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)) : nullptr);
}

}  // namespace tandel
