// What creating any control involves.
#include "gui/control_creation.h"

#include <cstdlib>

#include "expr/integer_arguments.h"
#include "graphics/drawing_state.h"

namespace tandel {

HWND CreateControl(DWORD exStyle, const char* className, const char* text, DWORD style, const Placement& placement,
                   int32_t parent, int32_t id) {
    // The id travels in the menu parameter, which is a child window's control id; the module
    // handle is the program's own.
    return CreateWindowExA(exStyle, className, text, style, placement.x, placement.y, placement.width,
                           placement.height, HandleOf<HWND>(parent), HMENU(intptr_t(id)), GetModuleHandleA(nullptr),
                           nullptr);
}

void GiveControlFont(HWND control, bool redraw) {
    // The redraw flag becomes WM_SETFONT's lParam; nothing is sent without a control or a font.
    if (control && gDrawing.controlFont) SendMessageA(control, WM_SETFONT, WPARAM(gDrawing.controlFont), redraw);
}

// A missing control is ignored.
void PlaceWithClientEdge(HWND control, const Placement& placement) {
    if (!control) return;
    // Adds the sunken edge while keeping the other extended styles.
    SetWindowLongA(control, GWL_EXSTYLE, GetWindowLongA(control, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    // The frame changed with the extended style: the new size recomputes it.
    SetWindowPos(control, nullptr, placement.x, placement.y, placement.width, std::abs(placement.height),
                 SWP_NOZORDER | SWP_FRAMECHANGED);
}

}  // namespace tandel
