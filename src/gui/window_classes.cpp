// The runtime's window classes "FENSTER" and "DIALOG".
#include "gui/window_classes.h"

#include <windows.h>

#include "gui/window_procedures.h"
#include "gui/window_registers.h"
#include "gui/window_style.h"

namespace tandel {
namespace {

// Room for the dialog manager's own data, so DefDlgProc may serve these windows.
constexpr int kWindowExtraBytes = 30;
// CS_OWNDC gives each window of the class a private device context that keeps its settings between
// paints, and the two redraw bits repaint the whole client area whenever the width or height
// changes.
constexpr UINT kMainClassStyle = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNWINDOW;

// Only fills in the description; the caller registers it. The icon is the "TANDEL" resource of the
// executable itself, and background is a stock-object index such as WHITE_BRUSH or NULL_BRUSH.
WNDCLASSA ClassWith(const char* name, UINT style, WNDPROC procedure, int background) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = kWindowExtraBytes;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "TANDEL");
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = HBRUSH(GetStockObject(background));
    windowClass.lpszClassName = name;
    return windowClass;
}

}  // namespace

void RegisterDialogClass() {
    // CS_CLASSDC makes all "DIALOG" windows share one device context, unlike the main class; the
    // RegisterClassA result is not checked.
    const WNDCLASSA windowClass = ClassWith(kDialogWindowClass, CS_CLASSDC, DialogWindowProcedure, WHITE_BRUSH);
    RegisterClassA(&windowClass);
}

void RegisterMainWindowClass() {
    // Reads gWindows.styleFlags at the moment of the call, so a window-style value with 512 must
    // come before the window is first created to get the dialog-style procedure.
    const WNDPROC procedure =
        HasStyleFlag(kStyleDialogKeys) ? DialogStyleMainWindowProcedure : MainWindowProcedure;
    // With NULL_BRUSH the class erases nothing, so whatever was drawn before stays behind the
    // window's own drawing.
    const int background = HasStyleFlag(kStyleTransparent) ? NULL_BRUSH : WHITE_BRUSH;
    const WNDCLASSA windowClass = ClassWith(kMainWindowClass, kMainClassStyle, procedure, background);
    RegisterClassA(&windowClass);
}

}  // namespace tandel
