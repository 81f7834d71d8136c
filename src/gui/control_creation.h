// What creating any control involves: the window itself with the next id or none, the control
// font, and the client edge that edits get after they are made.
#pragma once

#include <windows.h>

#include <cstdint>

#include "gui/create_arguments.h"

namespace tandel {

// A child of `parent` at the placement (the height taken as it is), made by the runtime's
// module; `id` 0 for controls without one.
HWND CreateControl(DWORD exStyle, const char* className, const char* text, DWORD style, const Placement& placement,
                   int32_t parent, int32_t id);

// The control font of the drawing state, when one is set.
void GiveControlFont(HWND control, bool redraw = true);

// A control made at size 0 gets its sunken edge, then its place and size (|height|).
void PlaceWithClientEdge(HWND control, const Placement& placement);

}  // namespace tandel
