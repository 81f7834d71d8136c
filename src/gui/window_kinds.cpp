// CREATE's windows and dialogs: "WINDOW", "CHILDWINDOW", "DIALOG" and "EXTDIALOG".
#include <windows.h>

#include <cstdlib>
#include <string>

#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/resource_names.h"
#include "gui/window_classes.h"
#include "gui/window_procedures.h"
#include "gui/window_registers.h"
#include "gui/window_style.h"

namespace tandel {
namespace {

constexpr DWORD kChildWindowStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW;  // 0x44CF0000
constexpr char kEmptyDialogTemplate[] = "LDIALOG";

// A negative height asks for the main window's class, whose procedure runs the console and
// drawing registers; a positive one for the dialog-like "DIALOG" class.
const char* ClassForHeight(Placement& placement) {
    if (placement.height >= 0) return kDialogWindowClass;
    placement.height = -placement.height;
    return kMainWindowClass;
}

}  // namespace

// parent, title, x, y, width, height
CreatedHandle CreateTopWindow(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const char* className = ClassForHeight(a.placement);
    const HWND window = CreateControl(gWindows.exStyle, className, a.text.c_str(), gWindows.style, a.placement,
                                      a.parent, 0);
    if (window) ShowWindow(window, HasStyleFlag(kStyleHidden) ? SW_HIDE : SW_SHOW);
    return IntegerOf(window);
}

// parent, title, x, y, width, height
CreatedHandle CreateChildWindow(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const char* className = ClassForHeight(a.placement);
    const HWND window = CreateControl(0, className, a.text.c_str(), kChildWindowStyle, a.placement, a.parent, 0);
    if (window) ShowWindow(window, SW_SHOWNORMAL);
    return IntegerOf(window);
}

// parent, title, x, y, width, height: the runtime's empty dialog, moved and named.
CreatedHandle CreateEmptyDialog(const TParStack& context) {
    ControlArguments a;
    if (!ReadParentTextPlacement(context, a)) return std::nullopt;
    const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), kEmptyDialogTemplate,
                                           HandleOf<HWND>(a.parent), TemplateDialogProcedure, 0);
    if (!dialog) return 0;
    SetWindowTextA(dialog, a.text.c_str());
    SetWindowPos(dialog, nullptr, a.placement.x, a.placement.y, a.placement.width, a.placement.height,
                 SWP_NOZORDER);
    GiveControlFont(dialog);
    ShowWindow(dialog, SW_SHOWNORMAL);
    return IntegerOf(dialog);
}

// module, parent, template: a template that reads as a whole number is a resource number.
CreatedHandle CreateTemplateDialog(const TParStack& context) {
    int32_t module = 0, parent = 0;
    std::string name;
    if (!ReadIntegers(context, {&module, &parent}, ',') || !ReadTextArgument(context, name, ')'))
        return std::nullopt;
    const HWND dialog = CreateDialogParamA(HandleOf<HINSTANCE>(module), ResourceName(name), HandleOf<HWND>(parent),
                                           TemplateDialogProcedure, 0);
    if (dialog) ShowWindow(dialog, SW_SHOWNORMAL);
    return IntegerOf(dialog);
}

}  // namespace tandel
