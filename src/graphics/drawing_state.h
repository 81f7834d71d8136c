// The drawing objects the runtime keeps selected in the main window's drawing contexts.
#pragma once

#include <windows.h>

#include "system/handles.h"

namespace tandel {

struct DrawingState {
    UniqueBrush brush;              // the runtime's one fill brush of its own, while it has one
    HGDIOBJ savedBrush = nullptr;   // what that brush displaced in the draw DC
    HFONT controlFont = nullptr;    // given to every control created from now on; null: none
};

extern DrawingState gDrawing;

}  // namespace tandel
